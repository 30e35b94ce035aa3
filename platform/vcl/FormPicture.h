#pragma once
// The picture of a learner's form: an image in the form's own pixels that the
// program draws into and the form's window paints from, and that the
// command-line runner writes out. Shapes are never smoothed, so a pixel lands
// where the program put it, whatever the screen's scale; what lies outside
// the picture is cut off. Drawing may happen on any thread: the picture locks
// itself. The window shows the picture as it was last presented, so that a
// frame cleared and drawn again never shows half done.

#include "platform/vcl/Graphics.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QPainter;
class QImage;

class TFormPicture {
  public:
    TFormPicture(int width, int height, TColor back);
    ~TFormPicture();
    TFormPicture(const TFormPicture&) = delete;
    TFormPicture& operator=(const TFormPicture&) = delete;

    int Width() const;
    int Height() const;
    // A new size, keeping what is drawn; a new part is in the colour of the
    // last Clear.
    void Resize(int width, int height);

    void Clear(TColor color);
    // A dot DrawWidth wide.
    void Dot(double x, double y, TColor color, int width);
    void Line(double x1, double y1, double x2, double y2, TColor color, int width);
    // A box with two corners given, both inside it.
    void Box(double x1, double y1, double x2, double y2, TColor color, int width, std::optional<TColor> fill);
    void Ellipse(double x, double y, double rx, double ry, TColor color, int width, std::optional<TColor> fill);
    // A line of text with its top left corner at (x, y); returns the height
    // of a line.
    int Text(double x, double y, const std::string& text, TColor color);

    // Writes the picture as a PNG file; false when it cannot be written.
    bool SavePng(const std::string& path) const;
    // The colour of one pixel, as RGB with red in the low byte.
    TColor PixelAt(int x, int y) const;
    // What is drawn so far becomes what the window shows; OnPresent is then
    // called on the thread that presented.
    void Present();
    std::function<void()> OnPresent;
    // Hands the presented picture to the platform's painting, locked while
    // it paints.
    void ReadPresented(const std::function<void(const QImage&)>& use) const;

  private:
    QPainter& Painter();
    void Finish() const;

    struct State;
    std::unique_ptr<State> state_;
    mutable std::mutex mutex_;
};
