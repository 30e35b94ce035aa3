// Painting the caption: the gradient bands on the painted pixels, the icon,
// the texts, one copy to the window, and every resource given back.

#include "tests/caption/CaptionTestSupport.h"

#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pixels = std::vector<std::vector<COLORREF>>;

// A 600-pixel caption (608-pixel sizeable window) with nothing but the gradient.
FormSetup PlainGradientForm() {
    // With no border icons and an empty caption, nothing but the gradient is drawn, so every
    // colour change along a row is a band edge.
    FormSetup setup;
    setup.icons = {};
    setup.bounds = {100, 100, 708, 300};
    setup.caption = "";
    return setup;
}

// Samples one row through the vertical middle of the caption rectangle, left edge included and
// right edge excluded, so the PlainGradientForm row has exactly 600 pixels.
std::vector<COLORREF> CaptionRow(const CaptionedForm& f) {
    const RECT c = f.layout().CaptionRect;
    std::vector<COLORREF> row;
    for (int x = c.left; x < c.right; ++x)
        row.push_back(WindowPixel(f.handle(), x, c.top + c.height() / 2));
    return row;
}

// Where each run of one colour starts, relative to the row's start.
std::vector<int> RunStarts(const std::vector<COLORREF>& row) {
    // A new run starts at index 0 and wherever a pixel differs from its left neighbour; for
    // example {A, A, B, B, B, A} gives {0, 2, 5}, and an empty row gives none. Two neighbouring
    // bands of equal colour would merge into one run.
    std::vector<int> starts;
    for (std::size_t x = 0; x < row.size(); ++x)
        if (x == 0 || row[x] != row[x - 1])
            starts.push_back(int(x));
    return starts;
}

// Takes one colour per run, in order, so the count matches RunStarts; these are band colours only
// while neighbouring bands differ.
std::vector<COLORREF> RunColours(const std::vector<COLORREF>& row) {
    std::vector<COLORREF> colours;
    for (int start : RunStarts(row))
        colours.push_back(row[std::size_t(start)]);
    return colours;
}

// Row-major: pixels[y - top][x - left]. TextInk::at indexes with the same layout, and whole areas
// are compared with vector equality.
Pixels Area(HWND hwnd, const RECT& area) {
    Pixels pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        std::vector<COLORREF> row;
        for (int x = area.left; x < area.right; ++x)
            row.push_back(WindowPixel(hwnd, x, y));
        pixels.push_back(row);
    }
    return pixels;
}

// The bounds start beyond any real coordinate so the first match sets all four. When count is 0
// they keep these start values and mean nothing.
struct Ink {
    int count = 0;
    int left = 1 << 20;
    int right = -1; // exclusive
    int top = 1 << 20;
    int bottom = -1; // exclusive
};

// Pixels of one colour inside an area, in window coordinates.
Ink InkOf(HWND hwnd, const RECT& area, COLORREF colour) {
    // Only exact colour matches count, so blended edge pixels are left out. For example, a 16 x 16
    // icon drawn at (6, 5) gives count 256, right 22 and bottom 21.
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (WindowPixel(hwnd, x, y) == colour) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

void FillWindow(HWND hwnd, COLORREF colour) {
    // Paints the whole window, frame included, through the window DC; the 2000-pixel square is
    // larger than any window these tests make. The brush is deleted and the DC released before
    // returning.
    const HDC dc = GetWindowDC(hwnd);
    const HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 2000, 2000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
}

// A solid square icon in XPM text.
std::vector<std::string> SolidXpm(int size, const char* colour) {
    // The XPM header gives width, height, one colour and one character per pixel; then comes the
    // single colour key 'x', then size rows of 'x'. Size 32 gives 34 lines.
    std::vector<std::string> lines{std::to_string(size) + " " + std::to_string(size) + " 1 1",
                                   std::string("x c ") + colour};
    for (int y = 0; y < size; ++y)
        lines.push_back(std::string(std::size_t(size), 'x'));
    return lines;
}

void LoadSolidIcon(TIcon& icon, const char* colour) {
    // The c_str pointers stay valid only while lines lives, so LoadFromXpm has to run inside this
    // function. The icon is 32 pixels square, larger than the 16 x 16 it is drawn at in the
    // caption.
    const std::vector<std::string> lines = SolidXpm(32, colour);
    std::vector<const char*> xpm;
    for (const std::string& line : lines)
        xpm.push_back(line.c_str());
    icon.LoadFromXpm(xpm.data());
}

// Compared with exact equality against GetPixel, both in InkOf and in the window-pixel checks.
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Green = RGB(0, 255, 0);

// ---- the gradient ----------------------------------------------------------------------

TEST(CaptionGradient, SixtyFourBandsTileASixHundredPixelCaption) {
    // Each expected start is i * 600 / 64 rounded to the nearest pixel: band 1 at 9.375 gives 9,
    // band 2 at 18.75 gives 19, band 4 at 37.5 gives 38, and band 63 at 590.625 gives 591.
    CaptionedForm f(PlainGradientForm());
    f.paintCaption(true);
    const std::vector<COLORREF> row = CaptionRow(f);
    ASSERT_EQ(row.size(), 600u);
    const std::vector<int> starts = RunStarts(row);
    ASSERT_EQ(starts.size(), 64u) << "neighbouring bands differ in colour";
    EXPECT_EQ(std::vector<int>(starts.begin(), starts.begin() + 6),
              (std::vector<int>{0, 9, 19, 28, 38, 47}));
    EXPECT_EQ(starts.back(), 591);
}

// The expected blues follow 128 + i * 127 / 63 rounded: band 1 is 2.016 gives 130, band 31 is
// 62.49 gives 190, band 32 is 64.51 gives 193, band 63 is 127 gives 255.
TEST(CaptionGradient, ActiveNavyToBlueRunsTheBlueChannelOnly) {
    CaptionedForm f(PlainGradientForm());
    f.paintCaption(true);
    const std::vector<COLORREF> bands = RunColours(CaptionRow(f));
    ASSERT_EQ(bands.size(), 64u);
    for (COLORREF band : bands) {
        EXPECT_EQ(GetRValue(band), 0);
        EXPECT_EQ(GetGValue(band), 0);
    }
    const std::vector<int> firstBlues = {128, 130, 132, 134, 136, 138};
    for (std::size_t i = 0; i < firstBlues.size(); ++i)
        EXPECT_EQ(GetBValue(bands[i]), firstBlues[i]) << "band " << i;
    EXPECT_EQ(GetBValue(bands[31]), 190);
    EXPECT_EQ(GetBValue(bands[32]), 193);
    EXPECT_EQ(GetBValue(bands[63]), 255);
}

// From 128 to 192 over 63 steps of about 1.016, the first bands round to 128, 129, 130 and 131, so
// the grey rises by one a band.
TEST(CaptionGradient, InactiveGreyToSilverRisesByOne) {
    CaptionedForm f(PlainGradientForm());
    f.paintCaption(false);
    const std::vector<COLORREF> bands = RunColours(CaptionRow(f));
    ASSERT_EQ(bands.size(), 64u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bands[std::size_t(i)], RGB(128 + i, 128 + i, 128 + i)) << "band " << i;
    EXPECT_EQ(bands[63], RGB(192, 192, 192));
}

// Red falls by 255 / 63, about 4.048, per band: band 1 is 250.95 and rounds to 251, band 2 is
// 246.90 and rounds to 247, band 3 is 242.86 and rounds to 243; the last band reaches black.
TEST(CaptionGradient, AFallingChannelRoundsHalvesAwayFromZero) {
    CaptionedForm f(PlainGradientForm());
    f.caption->SetActiveBeginColor(clRed);
    f.caption->SetActiveEndColor(clBlack);
    f.paintCaption(true);
    const std::vector<COLORREF> bands = RunColours(CaptionRow(f));
    ASSERT_EQ(bands.size(), 64u);
    const std::vector<int> firstReds = {255, 251, 247, 243};
    for (std::size_t i = 0; i < firstReds.size(); ++i)
        EXPECT_EQ(GetRValue(bands[i]), firstReds[i]) << "band " << i;
    EXPECT_EQ(bands[63], RGB(0, 0, 0));
}

TEST(CaptionGradient, OneBandIsTheBeginColourAndNoBandsPaintNoBand) {
    CaptionedForm f(PlainGradientForm());
    f.caption->SetActiveBeginColor(clRed);
    f.caption->SetActiveEndColor(clBlue);
    f.caption->SetNumColors(1);
    f.paintCaption(true);
    // With a single band the whole row is one run of the begin colour.
    EXPECT_EQ(RunStarts(CaptionRow(f)), (std::vector<int>{0}));
    EXPECT_EQ(CaptionRow(f).front(), RGB(255, 0, 0));

    // The red band from the one-band paint is still on screen, so these checks also require the
    // caption area to be painted over in some colour other than either end when no band is drawn.
    // ASSERT stops the test at the first offending pixel.
    for (int count : {0, -5}) {
        f.caption->SetNumColors(count);
        f.paintCaption(true);
        for (COLORREF pixel : CaptionRow(f)) {
            ASSERT_NE(pixel, RGB(255, 0, 0)) << count << " bands";
            ASSERT_NE(pixel, RGB(0, 0, 255)) << count << " bands";
        }
    }
}

TEST(CaptionGradient, MoreBandsThanPixelsStillRunFromBeginToEnd) {
    CaptionedForm f(PlainGradientForm());
    // 1000 bands over 600 pixels: the blue channel has only 128 values from 128 to 255, so equal
    // neighbours merge and exactly 128 runs remain.
    f.caption->SetNumColors(1000);
    f.paintCaption(true);
    const std::vector<COLORREF> row = CaptionRow(f);
    EXPECT_EQ(row.front(), RGB(0, 0, 128));
    EXPECT_EQ(row.back(), RGB(0, 0, 255));
    EXPECT_EQ(RunStarts(row).size(), 128u) << "every blue value from 128 to 255 once";
}

TEST(CaptionGradient, EqualColoursGiveAPlainCaptionAndSystemColoursResolve) {
    CaptionedForm f(PlainGradientForm());
    // clBtnFace is a system colour, so the painted pixel has to match what GetSysColor reports,
    // not the raw clBtnFace value.
    f.caption->SetActiveBeginColor(clBtnFace);
    f.caption->SetActiveEndColor(clBtnFace);
    f.paintCaption(true);
    const std::vector<COLORREF> row = CaptionRow(f);
    EXPECT_EQ(RunStarts(row).size(), 1u);
    EXPECT_EQ(row.front(), GetSysColor(COLOR_BTNFACE));
}

// ---- one copy, nothing left over ---------------------------------------------------------

TEST(CaptionPicture, OnlyTheCaptionReachesTheWindow) {
    CaptionedForm f;
    // Default setup: the border icons are shown and the window is 400 pixels wide.
    FillWindow(f.handle(), Green);
    // Turning inactive, the caption paints itself and leaves the rest of the
    // frame to the window system, which is asked nothing.
    f.paintCaption(false);
    // Both corners inside the caption must change, while the pixel just past each of the four
    // edges (right and bottom are exclusive) keeps the green fill.
    const RECT c = f.layout().CaptionRect;
    EXPECT_NE(WindowPixel(f.handle(), c.left, c.top), Green);
    EXPECT_NE(WindowPixel(f.handle(), c.right - 1, c.bottom - 1), Green);
    EXPECT_EQ(WindowPixel(f.handle(), c.left - 1, c.top), Green);
    EXPECT_EQ(WindowPixel(f.handle(), c.right, c.top), Green);
    EXPECT_EQ(WindowPixel(f.handle(), c.left, c.top - 1), Green);
    EXPECT_EQ(WindowPixel(f.handle(), c.left, c.bottom), Green);
}

TEST(CaptionPicture, ABorderlessFormPaintsNothingAndShowsNoButton) {
    FormSetup setup;
    setup.border = bsNone;
    CaptionedForm f(setup);
    FillWindow(f.handle(), Green);
    // Counted after FillWindow, so the fill's brush plays no part; a borderless paint must create
    // nothing, or must give back all it creates, and must leave the top row green.
    const int before = CountLiveGdiObjects();
    f.paintCaption(true);
    EXPECT_EQ(CountLiveGdiObjects(), before);
    EXPECT_EQ(WindowPixel(f.handle(), 0, 0), Green);
    EXPECT_EQ(WindowPixel(f.handle(), 200, 0), Green);
    for (const TZarnCaptionSystemButton* button :
         {f.caption->CloseButton(), f.caption->MinimizeButton(), f.caption->MaximizeButton(),
          f.caption->HelpButton()})
        EXPECT_FALSE(button->Visible());
}

TEST(CaptionPicture, EveryPaintGivesBackWhatItMade) {
    const struct {
        const char* name;
        TFormBorderStyle border;
        const char* applicationName;
    } cases[] = {{"sizeable with the standard icon", bsSizeable, ""},
                 {"with an application name", bsSizeable, "Ostrel"},
                 {"dialog", bsDialog, ""},
                 {"tool window", bsToolWindow, "Ostrel"}};
    // The cases mix border styles with and without an application name. Each count is taken after
    // the form and caption exist, so only the two paints and the full-frame WM_NCPAINT (wParam 1)
    // are measured.
    for (const auto& c : cases) {
        FormSetup setup;
        setup.border = c.border;
        CaptionedForm f(setup);
        f.caption->SetApplicationName(c.applicationName);
        const int before = CountLiveGdiObjects();
        f.paintCaption(true);
        f.paintCaption(false);
        SendMessage(f.handle(), WM_NCPAINT, 1, 0);
        EXPECT_EQ(CountLiveGdiObjects(), before) << c.name;
    }
}

// ---- the icon -------------------------------------------------------------------------------

TEST(CaptionIcon, TheFormsIconFillsTheBoxRightOfAndBelowTheCaptionCorner) {
    CaptionedForm f;
    // The 32-pixel icon has to be shrunk to 16 x 16: right 22 is 6 + 16 and bottom 21 is 5 + 16,
    // and the count of 256 leaves no magenta anywhere else.
    LoadSolidIcon(*f.form->Icon(), "#FF00FF");
    f.paintCaption(true);
    // The icon box is (4, 4, 22, 22); the icon is drawn 16 x 16 at (6, 5).
    const Ink icon = InkOf(f.handle(), f.layout().CaptionRect, Magenta);
    EXPECT_EQ(icon.count, 16 * 16);
    EXPECT_EQ(icon.left, 6);
    EXPECT_EQ(icon.top, 5);
    EXPECT_EQ(icon.right, 22);
    EXPECT_EQ(icon.bottom, 21);
}

TEST(CaptionIcon, ADialogDrawsNoIcon) {
    FormSetup setup;
    setup.border = bsDialog;
    CaptionedForm f(setup);
    LoadSolidIcon(*f.form->Icon(), "#FF00FF");
    f.paintCaption(true);
    // Even with a form icon loaded, a dialog caption must contain no magenta pixel.
    EXPECT_EQ(InkOf(f.handle(), f.layout().CaptionRect, Magenta).count, 0);
}

TEST(CaptionIcon, WithoutAFormIconTheApplicationsIconIsDrawn) {
    // The application icon is global. The inner scope destroys the form before the icon is reset
    // to an empty TIcon, and EXPECT, unlike ASSERT, lets the reset run even when the check fails,
    // so later tests see no application icon.
    LoadSolidIcon(*Application->Icon(), "#FF00FF");
    {
        CaptionedForm f;
        f.paintCaption(true);
        EXPECT_EQ(InkOf(f.handle(), f.layout().CaptionRect, Magenta).count, 16 * 16);
    }
    Application->Icon()->Assign(TIcon());
}

TEST(CaptionIcon, WithoutAnyIconTheStandardOneIsDrawnAndDestroyed) {
    CaptionedForm f;
    // The unchanged count shows that the standard icon made for this paint is destroyed
    // afterwards; the box checked is the 16 x 16 area the icon tests find.
    const int before = CountLiveGdiObjects();
    f.paintCaption(true);
    EXPECT_EQ(CountLiveGdiObjects(), before);
    const RECT box{6, 5, 22, 21};
    EXPECT_GT(InkOf(f.handle(), box, White).count, 0) << "the standard icon's white window";
}

// ---- the texts ---------------------------------------------------------------------------------

// Text on a caption without icon or buttons.
FormSetup TextForm(const std::string& caption) {
    // No border icons, so the text is the only thing drawn over the gradient; bounds keep the
    // default 400-pixel window.
    FormSetup setup;
    setup.icons = {};
    setup.caption = caption;
    return setup;
}

// Text is drawn smoothed, so its ink is found as the pixels that differ from
// the same caption painted without any text.
class TextInk {
  public:
    // Saves both texts, paints once with both emptied as the reference, then restores them and
    // paints again. Restoring before the second paint leaves the form painted with its own texts.
    // area_ is fixed here, so a later layout change would misalign at().
    TextInk(CaptionedForm& f, bool active) : area_(f.layout().CaptionRect) {
        const std::string name = f.caption->ApplicationName();
        const std::string caption = f.form->Caption();
        f.caption->SetApplicationName("");
        f.form->SetCaption("");
        f.paintCaption(active);
        plain_ = Area(f.handle(), area_);
        f.caption->SetApplicationName(name);
        f.form->SetCaption(caption);
        f.paintCaption(active);
        painted_ = Area(f.handle(), area_);
    }
    // A pixel counts as ink only where it differs from the text-free paint, so a text pixel that
    // happens to match the gradient is missed.
    bool inked(int x, int y) const { return colour(x, y) != plainColour(x, y); }
    COLORREF colour(int x, int y) const { return at(painted_, x, y); }
    // The ink within a box of window coordinates.
    Ink within(const RECT& box) const {
        Ink ink;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (inked(x, y)) {
                    ++ink.count;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x + 1);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
        return ink;
    }
    Ink all() const { return within(area_); }
    // Whether some inked pixel passes a test of its colour.
    template <class Test> bool anyInk(Test test) const {
        for (int y = area_.top; y < area_.bottom; ++y)
            for (int x = area_.left; x < area_.right; ++x)
                if (inked(x, y) && test(colour(x, y)))
                    return true;
        return false;
    }

  private:
    COLORREF plainColour(int x, int y) const { return at(plain_, x, y); }
    // Turns window coordinates into indices relative to area_, matching Area's row-major layout.
    COLORREF at(const Pixels& pixels, int x, int y) const {
        return pixels[std::size_t(y - area_.top)][std::size_t(x - area_.left)];
    }
    RECT area_;
    Pixels plain_;
    Pixels painted_;
};

// All three channels above 200; smoothed edge pixels may fail this, but one passing pixel is
// enough for anyInk.
bool NearWhite(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200;
}
// Red and green each exceed blue by more than 60: RGB(255, 255, 0) passes, while white and greys
// fail.
bool Yellowish(COLORREF c) {
    return GetRValue(c) > GetBValue(c) + 60 && GetGValue(c) > GetBValue(c) + 60;
}

TEST(CaptionTexts, TheCaptionTextIsDrawnInTheFontColourOfTheState) {
    CaptionedForm f(TextForm("Testing Conditions"));
    // Only the inactive font colour is changed; the active paint must show near-white ink and none
    // that is yellowish, and the inactive paint the reverse.
    f.caption->SetInactiveFontColor(clYellow);
    const TextInk active(f, true);
    EXPECT_GT(active.all().count, 20);
    EXPECT_TRUE(active.anyInk(NearWhite));
    EXPECT_FALSE(active.anyInk(Yellowish));
    const TextInk inactive(f, false);
    EXPECT_GT(inactive.all().count, 20);
    EXPECT_TRUE(inactive.anyInk(Yellowish));
    EXPECT_FALSE(inactive.anyInk(NearWhite));
}

TEST(CaptionTexts, TextStartsAtItsBoxAndStaysInside) {
    CaptionedForm f(TextForm("Introduction"));
    const RECT text = f.layout().TextRect;
    // The ink must start within 2 pixels of the text box's left edge and, for this short text, end
    // more than 100 pixels before its right edge.
    const Ink ink = TextInk(f, true).all();
    EXPECT_GE(ink.left, text.left);
    EXPECT_LE(ink.left, text.left + 2);
    EXPECT_LT(ink.right, text.right - 100) << "a short caption";
    EXPECT_GE(ink.top, text.top);
    EXPECT_LE(ink.bottom, text.bottom);
}

TEST(CaptionTexts, ATooLongCaptionEndsInAnEllipsis) {
    CaptionedForm f(TextForm(std::string(80, 'W')));
    const RECT text = f.layout().TextRect;
    const TextInk ink(f, true);
    const Ink all = ink.all();
    // Eighty W's overflow the box, so the ink must run to within 16 pixels of its right edge
    // without passing it.
    EXPECT_LE(all.right, text.right);
    EXPECT_GT(all.right, text.right - 16);
    // The last three marks are dots: low and short, unlike a W.
    std::vector<std::pair<int, int>> marks; // column runs of ink: left, right
    // Builds marks from columns that hold any ink; touching columns extend the current mark, so
    // two glyphs that touch count as one.
    for (int x = text.left; x < text.right; ++x) {
        if (ink.within(RECT{x, text.top, x + 1, text.bottom}).count == 0)
            continue;
        if (!marks.empty() && marks.back().second == x)
            marks.back().second = x + 1;
        else
            marks.push_back({x, x + 1});
    }
    // At least four marks are needed: the three dots plus a W before them.
    ASSERT_GE(marks.size(), 4u);
    for (std::size_t i = marks.size() - 3; i < marks.size(); ++i) {
        const Ink dot = ink.within(RECT{marks[i].first, text.top, marks[i].second, text.bottom});
        EXPECT_LE(dot.bottom - dot.top, 3) << "mark " << i;
    }
    const Ink w = ink.within(RECT{marks[0].first, text.top, marks[0].second, text.bottom});
    EXPECT_GT(w.bottom - w.top, 5) << "the first mark is a W";
}

TEST(CaptionTexts, TheApplicationNameComesFirstAndTheCaptionRightAfterIt) {
    CaptionedForm f(TextForm(""));
    f.caption->SetApplicationName("Ostrel");
    const RECT text = f.layout().TextRect;
    const Ink name = TextInk(f, true).all();
    // The name alone must begin at the text box's left edge; its ink box then fixes where the
    // caption may start.
    ASSERT_GT(name.count, 0);
    EXPECT_LE(name.left, text.left + 2);
    const RECT nameBox{text.left, text.top, name.right, text.bottom};
    const Pixels nameOnly = Area(f.handle(), nameBox);

    // TextInk leaves the form painted with both texts, so the Area read after it sees the final
    // paint; the name's pixels must be unchanged there.
    f.form->SetCaption("Lesson");
    const TextInk both(f, true);
    EXPECT_EQ(Area(f.handle(), nameBox), nameOnly);
    const Ink after = both.within(RECT{name.right, text.top, text.right, text.bottom});
    EXPECT_GT(after.count, 0);
    // The caption's ink must begin within 3 pixels of the name's right edge.
    EXPECT_LE(after.left, name.right + 3) << "no separator between the two";
}

TEST(CaptionTexts, AnApplicationNameWiderThanTheBoxLeavesNoRoomForTheCaption) {
    CaptionedForm f(TextForm(""));
    // With eighty W's the name fills the text box. Adding a caption must then change no pixel of
    // the caption rectangle, and the ink must stay inside the box.
    f.caption->SetApplicationName(std::string(80, 'W'));
    f.paintCaption(true);
    const RECT text = f.layout().TextRect;
    const Pixels nameOnly = Area(f.handle(), f.layout().CaptionRect);
    f.form->SetCaption("Lesson");
    f.paintCaption(true);
    EXPECT_EQ(Area(f.handle(), f.layout().CaptionRect), nameOnly);
    EXPECT_LE(TextInk(f, true).all().right, text.right);
}

TEST(CaptionTexts, AutoSizeGivesBothFontsTheTextBoxHeightLessFive) {
    // The text box of a sizeable caption is 14 pixels high: fonts of height -9.
    CaptionedForm f(TextForm("Lesson"));
    f.caption->SetApplicationName("Ostrel ");
    // 14 - 5 = 9. The explicit -9 paint is the reference that AutoSize must reproduce pixel for
    // pixel, whatever font heights were set before it.
    ASSERT_EQ(f.layout().TextRect.height(), 14);
    f.caption->ApplicationNameFont()->SetHeight(-9);
    f.caption->CaptionFont()->SetHeight(-9);
    f.paintCaption(true);
    const Pixels nine = Area(f.handle(), f.layout().TextRect);

    f.caption->ApplicationNameFont()->SetHeight(-30);
    f.caption->CaptionFont()->SetHeight(-40);
    f.paintCaption(true);
    // The large fonts must change the picture; otherwise matching the reference afterwards would
    // prove nothing.
    ASSERT_NE(Area(f.handle(), f.layout().TextRect), nine);
    f.caption->SetAutoSize(true);
    f.paintCaption(true);
    EXPECT_EQ(Area(f.handle(), f.layout().TextRect), nine);
}

} // namespace
