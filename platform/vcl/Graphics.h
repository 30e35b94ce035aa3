#pragma once
// Colours, fonts and pictures of the class library.

#include "platform/vcl/Component.h"
#include "platform/vcl/Sets.h"
#include "platform/win/WinApi.h"

#include <cstdint>
#include <memory>
#include <string>

// An RGB value with red in the low byte, or a system colour (high byte 0x80,
// low byte the system colour index) that ColorToRGB resolves.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;

// The plain RGB value of a colour, system colours looked up in the classic
// colour scheme.
COLORREF ColorToRGB(TColor color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum TFontCharset : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };

// A font given by name and character height. Height is negative for a
// character height in pixels (-11: an 11-pixel font); Size is in points at
// 96 dots per inch.
class TFont : public TObject {
  public:
    TFont();

    void Assign(const TFont& source);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    // Character height in pixels, whatever sign Height has.
    int PixelHeight() const;

    TNotifyEvent OnChange;

  private:
    void Changed();

    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    TFontCharset charset_ = DEFAULT_CHARSET;
};

struct GraphicImage;

// A picture held in memory: a bitmap or an icon, loaded from XPM text.
class TGraphic : public TObject {
  public:
    TGraphic();
    ~TGraphic() override;

    // Loads an XPM picture; fails with an Exception when the text is no picture.
    void LoadFromXpm(const char* const* xpm);
    void Assign(const TGraphic& source);
    bool Empty() const;
    int Width() const;
    int Height() const;

    TNotifyEvent OnChange;

    // The pixels, for the platform's own drawing.
    const GraphicImage& Image() const { return *image_; }

  protected:
    virtual void Changed();

  private:
    std::unique_ptr<GraphicImage> image_;
};

class TBitmap : public TGraphic {};

// An icon; Handle gives the window system's icon for window captions.
class TIcon : public TGraphic {
  public:
    ~TIcon() override;
    HICON Handle() const;

  protected:
    void Changed() override;

  private:
    mutable HICON handle_ = nullptr;
};

// Whatever picture an image control shows.
class TPicture : public TObject {
  public:
    void Assign(const TGraphic& graphic) { graphic_.Assign(graphic); }
    void LoadFromXpm(const char* const* xpm) { graphic_.LoadFromXpm(xpm); }
    const TGraphic& Graphic() const { return graphic_; }
    TGraphic& Graphic() { return graphic_; }

  private:
    TGraphic graphic_;
};

// How wide text is, in pixels, in this font.
int TextWidth(const TFont& font, const std::string& text);
