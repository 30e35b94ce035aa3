// The canvas: exact fills and copies, clip regions, text, caption buttons,
// icons, and the lifetime of every object.

#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// ---- MulDiv ----------------------------------------------------------------------

struct MulDivCase {
    // Expected value of number times numerator divided by denominator, rounded to the nearest
    // integer with exact halves rounded away from zero, or -1 when the division cannot be done.
    int number, numerator, denominator;
    int result;
    // Gives each case a readable name in gtest's parameterised test output, so a failing row can
    // be told apart from the others.
    friend std::ostream& operator<<(std::ostream& out, const MulDivCase& c) {
        return out << c.number << " * " << c.numerator << " / " << c.denominator;
    }
};

class MulDivRounding : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, RoundsToNearestWithHalvesAwayFromZero) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

// Worked rows: 1*600/64 = 9.375 gives 9, and 2*600/64 = 18.75 gives 19. 1*3/2 = 1.5 gives 2, and
// -1*3/2 = -1.5 gives -2, so halves move away from zero whatever the signs. A zero denominator
// gives -1. 65536*65536/2 = 2^31 does not fit in an int and gives -1, while the same product over
// 4 is 2^30 and fits.
INSTANTIATE_TEST_SUITE_P(Table, MulDivRounding,
                         testing::Values(MulDivCase{1, 600, 64, 9}, MulDivCase{2, 600, 64, 19},
                                         MulDivCase{64, 600, 64, 600}, MulDivCase{31, 127, 63, 62},
                                         MulDivCase{32, 127, 63, 65}, MulDivCase{1, -255, 63, -4},
                                         MulDivCase{1, 3, 2, 2}, MulDivCase{-1, 3, 2, -2},
                                         MulDivCase{1, 3, -2, -2}, MulDivCase{-1, -3, 2, 2},
                                         MulDivCase{1, 1, 3, 0}, MulDivCase{2, 1, 3, 1},
                                         MulDivCase{0, 5, 7, 0}, MulDivCase{5, 7, 0, -1},
                                         MulDivCase{65536, 65536, 2, -1}, // beyond 32 bits
                                         MulDivCase{65536, 65536, 4, 1073741824}));

// ---- memory canvases -----------------------------------------------------------------

// A memory context with a bitmap selected, released at the end of the test.
class MemoryCanvas : public testing::Test {
  protected:
    // Counts live objects before anything is created, so TearDown can check that the test released
    // everything it made, the canvas included.
    void SetUp() override {
        liveBefore = CountLiveGdiObjects();
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 20, 20);
        previousBitmap = SelectObject(dc, bitmap);
    }
    // The original bitmap goes back into the context first because a selected object cannot be
    // deleted (see ObjectsInUseCannotBeDeleted). Without that step DeleteObject would fail and the
    // count check would report a leak.
    void TearDown() override {
        SelectObject(dc, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        EXPECT_EQ(CountLiveGdiObjects(), liveBefore) << "the test left objects behind";
    }
    // Paints a solid rectangle. It selects a temporary brush, uses PatBlt with PATCOPY, then puts
    // the previous brush back before deleting the new one, so the delete succeeds and no object is
    // left over.
    void fill(int x, int y, int cx, int cy, COLORREF color) {
        const HBRUSH brush = CreateSolidBrush(color);
        const HGDIOBJ previous = SelectObject(dc, brush);
        PatBlt(dc, x, y, cx, cy, PATCOPY);
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
    int liveBefore = 0;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
};

// The band starts at (5,2) and is 7 wide and 4 high, so it covers x 5..11 and y 2..5. The checks
// probe one pixel on each side of every edge.
TEST_F(MemoryCanvas, PatBltFillsExactlyTheBandWithTheSelectedBrush) {
    fill(0, 0, 20, 20, RGB(0, 0, 0));
    fill(5, 2, 7, 4, RGB(0, 0, 130));
    EXPECT_EQ(GetPixel(dc, 4, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 0, 130));
    EXPECT_EQ(GetPixel(dc, 11, 3), RGB(0, 0, 130));
    EXPECT_EQ(GetPixel(dc, 12, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 2), RGB(0, 0, 130));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 130));
    EXPECT_EQ(GetPixel(dc, 5, 6), RGB(0, 0, 0));
}

// A band with cx = 0 changes no pixel, so row 5 keeps the background colour across its whole
// width.
TEST_F(MemoryCanvas, ZeroWidthBandsPaintNothing) {
    fill(0, 0, 20, 20, RGB(1, 2, 3));
    fill(7, 0, 0, 10, RGB(255, 0, 0));
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(GetPixel(dc, x, 5), RGB(1, 2, 3));
}

TEST_F(MemoryCanvas, BitBltCopiesTheRectangleToTheSamePlaceInAnotherCanvas) {
    fill(0, 0, 20, 20, RGB(10, 20, 30));
    fill(3, 1, 4, 2, RGB(200, 100, 50));
    // A new bitmap starts black, which is why the pixels next to the copied area are expected to
    // be RGB(0,0,0).
    const HDC other = CreateCompatibleDC(dc);
    const HBITMAP otherBitmap = CreateCompatibleBitmap(dc, 20, 10);
    const HGDIOBJ old = SelectObject(other, otherBitmap);
    // Copies the 6x4 block at (2,0) to the same spot. The inner rectangle drawn at (3,1), 4x2,
    // lands at x 3..6 and y 1..2, and the copy ends before x 8 and before y 4.
    ASSERT_TRUE(BitBlt(other, 2, 0, 6, 4, dc, 2, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(other, 1, 1), RGB(0, 0, 0)) << "left of the copy";
    EXPECT_EQ(GetPixel(other, 2, 1), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(other, 3, 1), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(other, 6, 2), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(other, 7, 3), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(other, 8, 1), RGB(0, 0, 0)) << "right of the copy";
    EXPECT_EQ(GetPixel(other, 3, 4), RGB(0, 0, 0)) << "below the copy";
    SelectObject(other, old);
    DeleteObject(otherBitmap);
    DeleteDC(other);
}

TEST_F(MemoryCanvas, ClipRegionKeepsFillsOutOfTheExcludedRectangle) {
    fill(0, 0, 20, 20, RGB(0, 0, 0));
    // The region spans x 2..17. ExcludeClipRect then takes out x 5..9, which splits it into two
    // pieces, so the result turns from SIMPLEREGION into COMPLEXREGION.
    const HRGN region = CreateRectRgn(2, 0, 18, 10);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(dc, 5, 0, 10, 10), COMPLEXREGION);
    fill(0, 0, 20, 20, RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 1, 5), RGB(0, 0, 0)) << "outside the region";
    EXPECT_EQ(GetPixel(dc, 2, 5), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0)) << "excluded";
    EXPECT_EQ(GetPixel(dc, 9, 5), RGB(0, 0, 0)) << "excluded";
    EXPECT_EQ(GetPixel(dc, 10, 5), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 18, 5), RGB(0, 0, 0)) << "outside the region";

    // GetClipRgn returns 1 and copies the current clip into the caller's region. The same handle
    // is reused here as the destination for each query.
    EXPECT_EQ(GetClipRgn(dc, region), 1);
    EXPECT_TRUE(PtInRegion(region, 4, 5));
    EXPECT_FALSE(PtInRegion(region, 7, 5));
    // Moving the clip 100 pixels to the right moves the hole too, so 104 is now inside the clip
    // and 4 is no longer inside it.
    EXPECT_EQ(OffsetClipRgn(dc, 100, 0), COMPLEXREGION);
    GetClipRgn(dc, region);
    EXPECT_TRUE(PtInRegion(region, 104, 5));
    EXPECT_FALSE(PtInRegion(region, 4, 5));
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(GetClipRgn(dc, region), 0) << "no clip region any more";
    DeleteObject(region);
}

TEST_F(MemoryCanvas, SelectingSomethingThatIsNotARegionFails) {
    // An arbitrary handle value and a brush are both rejected with ERROR_REGION. PtInRegion on a
    // handle that is not a region returns false.
    EXPECT_EQ(SelectClipRgn(dc, reinterpret_cast<HRGN>(1)), ERROR_REGION);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_EQ(SelectClipRgn(dc, brush), ERROR_REGION);
    DeleteObject(brush);
    EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(1), 0, 0));
}

TEST_F(MemoryCanvas, ObjectsInUseCannotBeDeleted) {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    const HGDIOBJ previous = SelectObject(dc, brush);
    // Deleting the brush fails while it is selected into the context. After it is deselected the
    // delete works once, and the context's default brush can never be deleted.
    EXPECT_FALSE(DeleteObject(brush));
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "a handle is deleted once";
    EXPECT_FALSE(DeleteObject(previous)) << "default objects stay";
}

TEST_F(MemoryCanvas, TextMeasuresAndStaysInsideItsBox) {
    fill(0, 0, 20, 20, RGB(0, 0, 0));
    const HFONT font = CreateFontSimple("Arial", -11, true, false, false);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT measured{3, 4, 3, 4};
    // With DT_CALCRECT the text is only measured: right and bottom grow from the starting point
    // (3,4), and the return value equals the measured height.
    const int height =
        DrawText(dc, "Wide caption text", -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    EXPECT_GT(measured.right - measured.left, 40);
    EXPECT_EQ(measured.bottom - measured.top, height);
    RECT shortRect{3, 4, 3, 4};
    // A count of 4 measures only "Wide", so its right edge ends before that of the whole string.
    DrawText(dc, "Wide caption text", 4, &shortRect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_LT(shortRect.right, measured.right) << "count limits the text";

    SetTextColor(dc, RGB(255, 255, 255));
    // With a transparent background, only the glyphs change pixels away from black, so any
    // non-black pixel counts as drawn text.
    SetBkMode(dc, TRANSPARENT);
    RECT box{2, 0, 16, 10};
    // The string is wider than the 14-pixel box, so DT_END_ELLIPSIS shortens it. The loop then
    // checks that no columns left of 2 or from 16 on were touched, and that something was drawn
    // inside.
    DrawText(dc, "Wide caption text", -1, &box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    bool inside = false;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool painted = GetPixel(dc, x, y) != RGB(0, 0, 0);
            if (x < 2 || x >= 16) {
                EXPECT_FALSE(painted) << x << "," << y;
            }
            inside = inside || painted;
        }
    }
    EXPECT_TRUE(inside);
    SelectObject(dc, previous);
    DeleteObject(font);
}

// ---- caption buttons -----------------------------------------------------------------

class CaptionButton : public MemoryCanvas {
  protected:
    // The background is filled green first so that pixels the button leaves alone can be
    // recognised. The button rectangle covers x 2..17 and y 2..15.
    void draw(UINT state) {
        RECT rect{2, 2, 18, 16};
        fill(0, 0, 20, 20, RGB(0, 128, 0));
        ASSERT_TRUE(DrawFrameControl(dc, &rect, DFC_CAPTION, state));
    }
    // Scans only the inner area x 4..15, y 4..13, where the glyph sits, leaving out the 3D edges.
    bool anyPixel(COLORREF color) {
        for (int y = 4; y < 14; ++y)
            for (int x = 4; x < 16; ++x)
                if (GetPixel(dc, x, y) == color)
                    return true;
        return false;
    }
};

TEST_F(CaptionButton, RaisedAndPushedEdgesDiffer) {
    draw(DFCS_CAPTIONCLOSE);
    // On a raised button the pixel just inside the outer edge is white. When pushed, that pixel is
    // black and the outer corner is the shadow grey.
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 128, 0)) << "nothing outside the rectangle";
    draw(DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(128, 128, 128));
}

TEST_F(CaptionButton, InactiveGlyphIsGreyInsteadOfBlack) {
    draw(DFCS_CAPTIONMAX);
    EXPECT_TRUE(anyPixel(RGB(0, 0, 0)));
    draw(DFCS_CAPTIONMAX | DFCS_INACTIVE);
    EXPECT_FALSE(anyPixel(RGB(0, 0, 0)));
    EXPECT_TRUE(anyPixel(RGB(128, 128, 128)));
}

TEST_F(CaptionButton, EachKindHasItsOwnGlyph) {
    std::vector<std::vector<COLORREF>> pictures;
    // Captures the 16x14 button area for each kind, then requires every pair of captures to
    // differ.
    for (UINT kind : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE,
                      DFCS_CAPTIONHELP}) {
        draw(kind);
        std::vector<COLORREF> picture;
        for (int y = 2; y < 16; ++y)
            for (int x = 2; x < 18; ++x)
                picture.push_back(GetPixel(dc, x, y));
        pictures.push_back(picture);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}

// ---- icons -------------------------------------------------------------------------

const char* const TwoByTwo[] = {"2 2 2 1", "r c #FF0000", "b c #0000FF", "rb", "br"};

TEST_F(MemoryCanvas, IconsDrawAtTheirOwnSizeOrScaled) {
    fill(0, 0, 20, 20, RGB(0, 0, 0));
    // In the XPM header "2 2 2 1" means width 2, height 2, two colours and one character per
    // pixel. The rows "rb" and "br" use the colours defined as r and b.
    const HICON icon = CreateIconFromXpm(TwoByTwo);
    ASSERT_NE(icon, nullptr);
    // Width and height 0 draw the icon at its own 2x2 size, so (3,1) keeps the black background.
    EXPECT_TRUE(DrawIconEx(dc, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));

    // The 8x6 copy drawn at (10,2) covers x 10..17 and y 2..7. That is why (17,7) is painted and
    // (18,7) is not. Both icons are destroyed so TearDown's count matches.
    const HICON copy = CopyImage(icon, IMAGE_ICON, 8, 6, LR_COPYFROMRESOURCE);
    ASSERT_NE(copy, nullptr);
    DrawIconEx(dc, 10, 2, copy, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_NE(GetPixel(dc, 17, 7), RGB(0, 0, 0)) << "the copy is 8 x 6";
    EXPECT_EQ(GetPixel(dc, 18, 7), RGB(0, 0, 0));
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

// Each LoadIcon call for the standard icon creates one new object, which DestroyIcon removes.
TEST(Icons, TheStandardApplicationIconIsAFreshIconEachTime) {
    const int before = CountLiveGdiObjects();
    const HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(CountLiveGdiObjects(), before + 1);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(CountLiveGdiObjects(), before);
}

// Once the icon is destroyed, GetWindowIcon returns nullptr rather than the old handle.
TEST(Icons, AWindowForgetsAnIconThatWasDestroyed) {
    CreateWindowParams params;
    const HWND hwnd = CreateWindowEx(params);
    const HICON icon = CreateIconFromXpm(TwoByTwo);
    SetWindowIcon(hwnd, icon);
    EXPECT_EQ(GetWindowIcon(hwnd), icon);
    DestroyIcon(icon);
    EXPECT_EQ(GetWindowIcon(hwnd), nullptr);
    DestroyWindow(hwnd);
}

// ---- the window canvas ---------------------------------------------------------------

TEST(WindowCanvas, DrawsInWindowCoordinatesOverTheWholeWindow) {
    // The window rectangle is 200x100, so its window context covers x 0..199 and y 0..99. Column
    // 200 lies outside it, and GetPixel there returns CLR_INVALID.
    CreateWindowParams params;
    params.windowRect = {100, 100, 300, 200};
    const HWND hwnd = CreateWindowEx(params);
    const int before = CountLiveGdiObjects();
    const HDC dc = GetWindowDC(hwnd);
    const HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    const HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, 200, 100, PATCOPY);
    SelectObject(dc, previous);
    DeleteObject(brush);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(dc, 199, 99), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(dc, 200, 99), CLR_INVALID);
    // DeleteDC refuses a context that came from GetWindowDC. ReleaseDC frees it, and after that
    // the live count is back to its value before the context was taken.
    EXPECT_FALSE(DeleteDC(dc)) << "a window context is released, not deleted";
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    EXPECT_EQ(CountLiveGdiObjects(), before);
    DestroyWindow(hwnd);
}

// The context outlives its window. Drawing on it then fails, but ReleaseDC still succeeds.
TEST(WindowCanvas, ACanvasOfADestroyedWindowDrawsNothing) {
    CreateWindowParams params;
    const HWND hwnd = CreateWindowEx(params);
    const HDC dc = GetWindowDC(hwnd);
    DestroyWindow(hwnd);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 10, 10, PATCOPY));
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
}

// Fixed colours are expected here, so drawing tests can compare exact pixels.
TEST(Colours, SystemColoursAreTheClassicScheme) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
}

// Every size metric except the screen size is a fixed number.
TEST(Metrics, ClassicFixedValues) {
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMCAPTION), 15);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMSIZE), 12);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

} // namespace
