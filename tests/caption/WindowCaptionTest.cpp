// The caption every window of the program carries.

#include "caption/WindowCaption.h"

#include "tests/caption/CaptionTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Compares name, height, a style of bold alone, and the ANSI character set. By the VCL convention
// a negative height is the character height in pixels, so -13 and -11 are 13- and 11-pixel text.
void ExpectArialBold(const TFont& font, int height) {
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Height(), height);
    EXPECT_EQ(font.Style(), TFontStyles{fsBold});
    EXPECT_EQ(font.Charset(), ANSI_CHARSET);
}

// Checks that MakeWindowCaption returns the very component the form finds under the name
// ZarnCaption1, then checks every shared setting: the navy-to-blue and grey-to-silver colours, two
// bold Arial fonts, 64 gradient colours, AutoSize off and an empty application name.
TEST(WindowCaption, IsTheFormsZarnCaption1WithTheSharedSettings) {
    TForm form(nullptr);
    TZarnCaption* caption = MakeWindowCaption(form);
    EXPECT_EQ(form.FindComponent("ZarnCaption1"), caption);
    EXPECT_EQ(caption->ActiveBeginColor(), clNavy);
    EXPECT_EQ(caption->ActiveEndColor(), clBlue);
    EXPECT_EQ(caption->ActiveFontColor(), clWhite);
    EXPECT_EQ(caption->InactiveBeginColor(), clGray);
    EXPECT_EQ(caption->InactiveEndColor(), clSilver);
    EXPECT_EQ(caption->InactiveFontColor(), clSilver);
    ExpectArialBold(*caption->ApplicationNameFont(), -13);
    ExpectArialBold(*caption->CaptionFont(), -11);
    EXPECT_EQ(caption->NumColors(), 64);
    EXPECT_FALSE(caption->AutoSize());
    EXPECT_EQ(caption->ApplicationName(), "");
}

// Navy to blue with white text while active, grey to silver with silver text
// while inactive; the top row of the caption is gradient only.
TEST(WindowCaption, ShowsTheProgramsColoursInBothStates) {
    TForm form(nullptr);
    // A fixed size and caption text give the caption bar a known rectangle and some text to paint,
    // so pixels can be read at known places.
    form.SetBounds(100, 100, 400, 200);
    form.SetCaption("Ostrel");
    MakeWindowCaption(form);
    // The caption rectangle is read once and used for both states, since painting as active or
    // inactive does not move it.
    const RECT c = CaptionLayoutOf(form).CaptionRect;
    const struct {
        bool active;
        COLORREF left;
        COLORREF right;
        COLORREF text;
    } states[] = {{true, RGB(0, 0, 128), RGB(0, 0, 255), RGB(255, 255, 255)},
                  {false, RGB(128, 128, 128), RGB(192, 192, 192), RGB(192, 192, 192)}};
    for (const auto& s : states) {
        PaintCaptionAs(form.Handle(), s.active);
        // Both gradient ends are read on the top row: c.left is the first column and c.right - 1
        // the last, because a RECT's right edge is exclusive.
        EXPECT_EQ(WindowPixel(form.Handle(), c.left, c.top), s.left);
        EXPECT_EQ(WindowPixel(form.Handle(), c.right - 1, c.top), s.right);
        // Bold 11-pixel text fills some pixels of its strokes completely.
        int textPixels = 0;
        // Only exact matches with the state's text colour are counted, within the first 40 columns
        // of the text rectangle, where the caption's first letters lie.
        const RECT text = CaptionLayoutOf(form).TextRect;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.left + 40; ++x)
                if (WindowPixel(form.Handle(), x, y) == s.text)
                    ++textPixels;
        // The stream names the state, so a failure tells which of the two passes went wrong.
        EXPECT_GE(textPixels, 5) << (s.active ? "active" : "inactive");
    }
}

} // namespace
