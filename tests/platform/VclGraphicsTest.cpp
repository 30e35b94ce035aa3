// Colours, fonts and the greyed twin of a glyph.

#include "platform/vcl/Glyphs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MakeControl.h"
#include "platform/vcl/QtBridge.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a named or system TColor and the COLORREF that ColorToRGB must turn it
// into.
struct ColorCase {
    TColor color;
    COLORREF rgb;
};

class ColorToRGBTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorToRGBTest, ResolvesNamedAndSystemColours) {
    EXPECT_EQ(ColorToRGB(GetParam().color), GetParam().rgb);
}

// The system colours resolve to fixed values here: clBtnFace to the same grey as clSilver,
// clWindow to white and clWindowText to black.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColorToRGBTest,
    testing::Values(ColorCase{clNavy, RGB(0, 0, 128)}, ColorCase{clBlue, RGB(0, 0, 255)},
                    ColorCase{clTeal, RGB(0, 128, 128)}, ColorCase{clAqua, RGB(0, 255, 255)},
                    ColorCase{clRed, RGB(255, 0, 0)}, ColorCase{clYellow, RGB(255, 255, 0)},
                    ColorCase{clGreen, RGB(0, 128, 0)}, ColorCase{clSilver, RGB(192, 192, 192)},
                    ColorCase{clBtnFace, RGB(192, 192, 192)},
                    ColorCase{clWindow, RGB(255, 255, 255)},
                    ColorCase{clWindowText, RGB(0, 0, 0)}));

// A negative height is a character height in pixels, and the numbers fit 96 pixels per inch. 11 ×
// 72 / 96 = 8.25 rounds to 8 points, and 10 × 96 / 72 ≈ 13.3 rounds to 13 pixels, stored negated.
// TFontToQFont hands those 13 pixels on as the Qt pixel size.
TEST(Font, HeightIsTheCharacterHeightInPixelsAndSizeItsPoints) {
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.SetStyle({fsBold, fsUnderline});
    const QFont qtFont = TFontToQFont(font);
    EXPECT_EQ(qtFont.pixelSize(), 13);
    EXPECT_EQ(qtFont.family(), "Arial");
    EXPECT_TRUE(qtFont.bold());
    EXPECT_TRUE(qtFont.underline());
    EXPECT_FALSE(qtFont.italic());
}

// Assign copies name, height, style and colour together and fires OnChange once, not once per
// attribute.
TEST(Font, AssignCopiesEveryAttributeAndTellsTheOwner) {
    TFont source;
    source.SetName("Comic Sans MS");
    source.SetHeight(-48);
    source.SetStyle({fsBold});
    source.SetColor(clGreen);
    TFont copy;
    int changes = 0;
    copy.OnChange = [&](TObject*) { ++changes; };
    copy.Assign(source);
    EXPECT_EQ(copy.Name(), "Comic Sans MS");
    EXPECT_EQ(copy.Height(), -48);
    EXPECT_EQ(copy.Style(), TFontStyles{fsBold});
    EXPECT_EQ(copy.Color(), clGreen);
    EXPECT_EQ(changes, 1);
}

// A control lays its text out afresh at every change of its font, and one
// that follows its parent's font stops following at a change of its own.
TEST(Font, SetFontGivesItsFourAttributesAsOneChangeAndNoneWhenNothingDiffers) {
    // SetFont takes a positive pixel height and stores it negated, so 17 becomes -17. A call with
    // all four values unchanged fires no OnChange, and changing only the colour fires exactly one.
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    SetFont(font, "Comic Sans MS", 17, {fsBold, fsUnderline}, clNavy);
    EXPECT_EQ(font.Name(), "Comic Sans MS");
    EXPECT_EQ(font.Height(), -17);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(font.Color(), clNavy);
    EXPECT_EQ(changes, 1);
    SetFont(font, "Comic Sans MS", 17, {fsBold, fsUnderline}, clNavy);
    EXPECT_EQ(changes, 1) << "the same font again is no change";
    SetFont(font, "Comic Sans MS", 17, {fsBold, fsUnderline}, clRed);
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(changes, 2);
}

// A dark pixel becomes mid grey, with a white highlight one pixel down and to the right, so (0,0)
// gives white at (1,1). Light and transparent pixels stay transparent, as (2,0) and (2,2) show.
TEST(Glyph, TheGreyedTwinKeepsTheDrawingInShadowWithAHighlight) {
    QImage glyph(3, 3, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    glyph.setPixel(0, 0, qRgb(0, 0, 0));       // dark: drawn
    glyph.setPixel(2, 0, qRgb(255, 255, 255)); // light: left out
    const QImage twin = GreyedTwin(glyph);
    EXPECT_EQ(twin.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(twin.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(twin.pixel(2, 0)), 0);
    EXPECT_EQ(qAlpha(twin.pixel(2, 2)), 0);
}

TEST(Glyph, TheStandardGlyphsAreSixteenPixelsSquare) {
    // Both built-in glyphs must load from their XPM data as 16 by 16 bitmaps.
    for (const char* const* xpm : {CheckMarkGlyphXpm, HelpGlyphXpm}) {
        TBitmap bitmap;
        bitmap.LoadFromXpm(xpm);
        EXPECT_EQ(bitmap.Width(), 16);
        EXPECT_EQ(bitmap.Height(), 16);
    }
}

TEST(Picture, AnIconGetsAWindowSystemHandle) {
    // A one-by-one XPM with a single colour. The icon has no handle until an image is loaded into
    // it.
    static const char* const pixel[] = {"1 1 1 1", "r c #FF0000", "r"};
    TIcon icon;
    EXPECT_EQ(icon.Handle(), nullptr);
    icon.LoadFromXpm(pixel);
    EXPECT_NE(icon.Handle(), nullptr);
}

TEST(Picture, TextThatIsNoPictureFails) {
    // A failed load throws and leaves the bitmap empty rather than half filled.
    static const char* const broken[] = {"not a picture"};
    TBitmap bitmap;
    EXPECT_ANY_THROW(bitmap.LoadFromXpm(broken));
    EXPECT_TRUE(bitmap.Empty());
}

} // namespace
