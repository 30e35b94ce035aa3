// The frame: its geometry by style, hit-testing, default painting, the
// minimised and maximised states, and Qt input turned into messages.

#include "tests/platform/WinTestWindow.h"

#include "platform/win/WindowWidgets.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// The overlapped, sizeable style with every caption button.
constexpr DWORD SizeableStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// A popup with caption and system menu but no sizing frame and no minimise or maximise box.
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// ---- client rectangle by style ---------------------------------------------------

struct ClientCase {
    // Printed in failures and, with spaces made underscores, used as the test name.
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool menu;
    RECT client; // in window coordinates
    friend std::ostream& operator<<(std::ostream& out, const ClientCase& c) {
        return out << c.name;
    }
};

class ClientArea : public testing::TestWithParam<ClientCase> {};

// The window sits at 50,60 with a 400 x 300 outer size, so the client rectangle is zero-based at
// the inner size, its screen origin is the window origin plus the client offset, and the Qt client
// widget lies at that offset inside the frame.
TEST_P(ClientArea, IsTheWindowLessBorderCaptionAndMenu) {
    const ClientCase& c = GetParam();
    TestWindow window(c.style, c.exStyle, {50, 60, 450, 360});
    if (c.menu) {
        const HMENU bar = CreateMenu();
        AppendMenu(bar, MF_STRING, 1, "&File");
        SetMenu(window.hwnd, bar);
    }
    RECT client;
    GetClientRect(window.hwnd, &client);
    EXPECT_EQ(client, (RECT{0, 0, c.client.width(), c.client.height()}));
    POINT origin{0, 0};
    ClientToScreen(window.hwnd, &origin);
    EXPECT_EQ(origin, (POINT{50 + c.client.left, 60 + c.client.top}));
    const QRect placed = ClientWidget(window.hwnd)->geometry();
    EXPECT_EQ(placed, QRect(c.client.left, c.client.top, c.client.width(), c.client.height()));
}

// Offsets read as frame then caption: a sizeable frame of 4 and a caption through row 22 put the
// client at 4,23; modal and single frames are 3 wide; a tool window's shorter caption ends before
// row 18; a menu bar adds 19 rows, moving the top from 23 to 42.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClientArea,
    testing::Values(
        ClientCase{"sizeable", SizeableStyle, 0, false, {4, 23, 396, 296}},
        ClientCase{"dialog", DialogStyle, WS_EX_DLGMODALFRAME, false, {3, 22, 397, 297}},
        ClientCase{"single", DialogStyle, 0, false, {3, 22, 397, 297}},
        ClientCase{"border only", WS_POPUP | WS_BORDER, 0, false, {1, 1, 399, 299}},
        ClientCase{"none", WS_POPUP, 0, false, {0, 0, 400, 300}},
        ClientCase{"tool window", DialogStyle, WS_EX_TOOLWINDOW, false, {3, 18, 397, 297}},
        ClientCase{"with menu", SizeableStyle, 0, true, {4, 42, 396, 296}}),
    [](const auto& info) {
        // gtest test names allow no spaces, so they become underscores.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// ---- hit-testing -------------------------------------------------------------------

struct HitCase {
    int x, y; // window coordinates
    int code;
    // Prints the point, so a failing case says where it was.
    friend std::ostream& operator<<(std::ostream& out, const HitCase& c) {
        return out << c.x << "," << c.y;
    }
};

// Takes window coordinates and adds the window's screen origin, since WM_NCHITTEST carries screen
// coordinates in lParam.
int HitAt(HWND hwnd, int x, int y) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return int(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(rect.left + x, rect.top + y)));
}

class ThickFrameHitTest : public testing::TestWithParam<HitCase> {};

// 400 x 300: frame 4, caption 4..22, buttons 16 x 14 from y 6: close 378, maximise
// 360, minimise 344; the corners reach 22 pixels along each edge.
TEST_P(ThickFrameHitTest, NamesTheRegionUnderThePoint) {
    TestWindow window(SizeableStyle);
    EXPECT_EQ(HitAt(window.hwnd, GetParam().x, GetParam().y), GetParam().code)
        << GetParam().x << "," << GetParam().y;
}

// Near the top-right corner, 378 is still the corner, 22 pixels from the right edge, and 377 is
// the top edge; 376 lies between maximise (360..375) and close (from 378); 393 is close's last
// column; 400 is just outside the window.
INSTANTIATE_TEST_SUITE_P(Regions, ThickFrameHitTest,
                         testing::Values(HitCase{0, 0, HTTOPLEFT}, HitCase{21, 1, HTTOPLEFT},
                                         HitCase{22, 1, HTTOP}, HitCase{200, 0, HTTOP},
                                         HitCase{399, 0, HTTOPRIGHT}, HitCase{378, 2, HTTOPRIGHT},
                                         HitCase{377, 2, HTTOP}, HitCase{0, 150, HTLEFT},
                                         HitCase{3, 150, HTLEFT}, HitCase{399, 150, HTRIGHT},
                                         HitCase{1, 21, HTTOPLEFT}, HitCase{1, 22, HTLEFT},
                                         HitCase{0, 299, HTBOTTOMLEFT}, HitCase{200, 298, HTBOTTOM},
                                         HitCase{399, 299, HTBOTTOMRIGHT},
                                         HitCase{10, 12, HTSYSMENU}, HitCase{22, 12, HTCAPTION},
                                         HitCase{200, 12, HTCAPTION}, HitCase{200, 22, HTCAPTION},
                                         HitCase{343, 12, HTCAPTION}, HitCase{344, 12, HTMINBUTTON},
                                         HitCase{359, 12, HTMINBUTTON},
                                         HitCase{360, 12, HTMAXBUTTON}, HitCase{376, 12, HTCAPTION},
                                         HitCase{378, 6, HTCLOSE}, HitCase{393, 19, HTCLOSE},
                                         HitCase{394, 12, HTCAPTION}, HitCase{200, 23, HTCLIENT},
                                         HitCase{395, 295, HTCLIENT}, HitCase{400, 10, HTNOWHERE}));

class DialogFrameHitTest : public testing::TestWithParam<HitCase> {};

// A modal dialog frame, 3 pixels, with a help button: no icon, no sizing.
TEST_P(DialogFrameHitTest, NamesTheRegionUnderThePoint) {
    // With no sizing, every edge answers HTBORDER rather than a sizing code.
    TestWindow window(DialogStyle, WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP);
    EXPECT_EQ(HitAt(window.hwnd, GetParam().x, GetParam().y), GetParam().code)
        << GetParam().x << "," << GetParam().y;
}

// The help button sits left of close: 362 is on help and 360 is in the caption before it; the
// client starts at 3,22.
INSTANTIATE_TEST_SUITE_P(Regions, DialogFrameHitTest,
                         testing::Values(HitCase{0, 0, HTBORDER}, HitCase{2, 150, HTBORDER},
                                         HitCase{399, 299, HTBORDER}, HitCase{200, 299, HTBORDER},
                                         HitCase{5, 10, HTCAPTION}, HitCase{200, 21, HTCAPTION},
                                         HitCase{379, 10, HTCLOSE}, HitCase{362, 10, HTHELP},
                                         HitCase{360, 10, HTCAPTION}, HitCase{3, 22, HTCLIENT}));

// Under a sizeable caption the menu takes rows 23 to 41; row 42 is client.
TEST(MenuBarHitTest, TheMenuRowBetweenCaptionAndClientIsTheMenu) {
    TestWindow window(SizeableStyle);
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "&File");
    SetMenu(window.hwnd, bar);
    EXPECT_EQ(HitAt(window.hwnd, 100, 23), HTMENU);
    EXPECT_EQ(HitAt(window.hwnd, 100, 41), HTMENU);
    EXPECT_EQ(HitAt(window.hwnd, 100, 42), HTCLIENT);
}

// ---- default painting --------------------------------------------------------------

COLORREF FramePixel(HWND hwnd, int x, int y) {
    // Reads through the window DC, so x and y are window coordinates, frame included.
    const HDC dc = GetWindowDC(hwnd);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
}

TEST(DefaultFrame, CaptionTakesTheActiveOrInactiveColour) {
    TestWindow window(SizeableStyle);
    // An active caption is navy; deactivating answers 1, which lets the deactivation go ahead, and
    // repaints the caption grey.
    SendMessage(window.hwnd, WM_NCACTIVATE, 1, 0);
    EXPECT_EQ(FramePixel(window.hwnd, 200, 8), RGB(0, 0, 128));
    EXPECT_EQ(SendMessage(window.hwnd, WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(FramePixel(window.hwnd, 200, 8), RGB(128, 128, 128));
}

TEST(DefaultFrame, BorderIsAClassicRaisedEdgeOnTheButtonFace) {
    TestWindow window(SizeableStyle);
    // A wParam of 1 asks for the whole frame. The raised edge shows white at column 1, black in
    // the outer right column, dark grey just inside it, and the button face at column 2.
    SendMessage(window.hwnd, WM_NCPAINT, 1, 0);
    EXPECT_EQ(FramePixel(window.hwnd, 1, 150), RGB(255, 255, 255));
    EXPECT_EQ(FramePixel(window.hwnd, 399, 150), RGB(0, 0, 0));
    EXPECT_EQ(FramePixel(window.hwnd, 398, 150), RGB(128, 128, 128));
    EXPECT_EQ(FramePixel(window.hwnd, 2, 150), RGB(192, 192, 192));
}

TEST(DefaultFrame, PaintsOnlyInsideTheRegionGiven) {
    TestWindow window(SizeableStyle);
    const HDC dc = GetWindowDC(window.hwnd);
    // The whole window is painted red first, so any pixel the frame paint skips stays red.
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT whole{0, 0, 400, 300};
    FillRect(dc, &whole, red);
    ReleaseDC(window.hwnd, dc);
    DeleteObject(red);

    // Everything but the caption, in screen coordinates as the message carries it.
    const HRGN region = CreateRectRgn(100, 100, 500, 400);
    // The clip region is shifted into window coordinates to cut out the caption at 4..22, shifted
    // back to screen coordinates, then copied back into region.
    const HDC clipDc = GetWindowDC(window.hwnd);
    SelectClipRgn(clipDc, region);
    OffsetClipRgn(clipDc, -100, -100);
    ExcludeClipRect(clipDc, 4, 4, 396, 22);
    OffsetClipRgn(clipDc, 100, 100);
    GetClipRgn(clipDc, region);
    ReleaseDC(window.hwnd, clipDc);
    // The region handle travels in wParam and is deleted here once the message has returned.
    SendMessage(window.hwnd, WM_NCPAINT, WPARAM(region), 0);
    DeleteObject(region);

    EXPECT_EQ(FramePixel(window.hwnd, 200, 10), RGB(255, 0, 0)) << "caption left alone";
    EXPECT_EQ(FramePixel(window.hwnd, 2, 150), RGB(192, 192, 192)) << "border repainted";
}

TEST(DefaultFrame, NoCaptionButtonsWithoutTheSystemMenuStyle) {
    // Without the system menu style, the places of close and the icon are plain caption, and the
    // pixel where close would be shows the caption colour.
    TestWindow window(SizeableStyle & ~DWORD(WS_SYSMENU));
    EXPECT_EQ(HitAt(window.hwnd, 385, 12), HTCAPTION);
    EXPECT_EQ(HitAt(window.hwnd, 10, 12), HTCAPTION);
    SendMessage(window.hwnd, WM_NCACTIVATE, 1, 0);
    EXPECT_EQ(FramePixel(window.hwnd, 385, 12), RGB(0, 0, 128)) << "no close button drawn";
}

// ---- window states -------------------------------------------------------------------

RECT WorkArea() {
    // The primary screen's available geometry as a RECT, where a maximised window is expected to
    // lie.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {area.x(), area.y(), area.x() + area.width(), area.y() + area.height()};
}

WINDOWPLACEMENT PlacementOf(HWND hwnd) {
    WINDOWPLACEMENT placement;
    GetWindowPlacement(hwnd, &placement);
    return placement;
}

TEST(WindowState, MaximiseMinimiseAndRestoreKeepTheNormalPlacement) {
    TestWindow window(SizeableStyle);
    ShowWindow(window.hwnd, SW_SHOW);
    RecordingWindowProc recorder;
    recorder.attach(window.hwnd);
    // The normal rectangle of a default TestWindow, which the placement must keep through maximise
    // and minimise.
    const RECT normal{100, 100, 500, 400};

    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_TRUE(IsZoomed(window.hwnd));
    EXPECT_EQ(rect, WorkArea());
    EXPECT_EQ(PlacementOf(window.hwnd).showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_EQ(PlacementOf(window.hwnd).rcNormalPosition, normal);
    EXPECT_TRUE(GetWindowLong(window.hwnd, GWL_STYLE) & WS_MAXIMIZE);

    // Minimising from maximised records the wish to come back maximised as WPF_RESTORETOMAXIMIZED.
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window.hwnd));
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_EQ(PlacementOf(window.hwnd).showCmd, UINT(SW_SHOWMINIMIZED));
    EXPECT_EQ(PlacementOf(window.hwnd).flags, UINT(WPF_RESTORETOMAXIMIZED));
    EXPECT_TRUE(GetWindowLong(window.hwnd, GWL_STYLE) & WS_MINIMIZE);

    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsZoomed(window.hwnd)) << "a window minimised from maximised comes back maximised";

    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    GetWindowRect(window.hwnd, &rect);
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_FALSE(IsIconic(window.hwnd));
    EXPECT_EQ(rect, normal);

    // One WM_SIZE per state change, in order: maximised, minimised, maximised again, restored.
    std::vector<WPARAM> sizes;
    for (const auto& m : recorder.only(WM_SIZE))
        sizes.push_back(m.wParam);
    EXPECT_EQ(sizes,
              (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));
}

// The desktop iconifies a window (its task bar, its window menu): Qt's state
// says so, and the window follows. Showing it to be active brings it back as
// it was; showing it without activation leaves it iconic.
TEST(WindowState, ShowingAWindowThatTheDesktopIconifiedBringsItBackActive) {
    // Both starting states are tried, normal and maximised, each with fresh windows.
    for (const UINT before : {UINT(SW_SHOWNORMAL), UINT(SW_SHOWMAXIMIZED)}) {
        TestWindow window(SizeableStyle);
        TestWindow other(SizeableStyle);
        ShowWindow(window.hwnd, before);
        ShowWindow(other.hwnd, SW_SHOW);
        QWidget& frame = *FrameWidget(window.hwnd);
        // Setting the minimised flag on the Qt frame plays the desktop iconifying it, and the
        // window's state follows at once.
        frame.setWindowState(frame.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(IsIconic(window.hwnd));

        ShowWindow(window.hwnd, SW_SHOWNA);
        EXPECT_TRUE(IsIconic(window.hwnd));
        ShowWindow(window.hwnd, SW_SHOW);
        EXPECT_FALSE(IsIconic(window.hwnd));
        EXPECT_EQ(IsZoomed(window.hwnd), before == SW_SHOWMAXIMIZED);
        EXPECT_FALSE(frame.windowState().testFlag(Qt::WindowMinimized));
        EXPECT_EQ(GetActiveWindow(), window.hwnd);
    }
}

// Qt brings back a window that the desktop iconified while it was maximised
// by asking the desktop to drop the maximised state and to set it again; the
// normal state that the desktop may report in between is not followed, or
// the window would ask to be normal and stay so.
TEST(WindowState, AWindowBroughtBackMaximisedStaysSoThroughTheNormalStateReportedOnTheWay) {
    TestWindow window(SizeableStyle);
    ShowWindow(window.hwnd, SW_SHOWMAXIMIZED);
    QWidget& frame = *FrameWidget(window.hwnd);
    // Minimised with maximised kept, as a desktop leaves a maximised window that it iconifies.
    frame.setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    ASSERT_TRUE(IsIconic(window.hwnd));

    ShowWindow(window.hwnd, SW_SHOW);
    // The normal state reported on the way back, which must not undo the maximise.
    frame.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(IsZoomed(window.hwnd));
    // Maximised again; the window stays maximised and covers the work area.
    frame.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_TRUE(IsZoomed(window.hwnd));
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect, WorkArea());
}

// The desktop maximises a normal window, saying so before it sizes the
// window or after: either way the window is maximised where the desktop put
// it, told so, and keeps its normal rectangle to come back to.
TEST(WindowState, AWindowThatTheDesktopMaximisesFollowsAndComesBackToItsNormalPlace) {
    for (const bool sizedFirst : {false, true}) {
        TestWindow window(SizeableStyle);
        ShowWindow(window.hwnd, SW_SHOW);
        RecordingWindowProc recorder;
        recorder.attach(window.hwnd);
        QWidget& frame = *FrameWidget(window.hwnd);
        const RECT area = WorkArea();
        // Sizing the frame to the work area before the state change plays a desktop that resizes
        // first.
        if (sizedFirst) {
            frame.setGeometry(area.left, area.top, area.width(), area.height());
            QApplication::processEvents();
        }
        frame.setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        RECT rect;
        GetWindowRect(window.hwnd, &rect);
        EXPECT_TRUE(IsZoomed(window.hwnd)) << sizedFirst;
        EXPECT_EQ(rect, area) << sizedFirst;
        EXPECT_EQ(PlacementOf(window.hwnd).rcNormalPosition, (RECT{100, 100, 500, 400}))
            << sizedFirst;
        // Whatever order the desktop used, the last WM_SIZE tells the window it is maximised.
        ASSERT_FALSE(recorder.only(WM_SIZE).empty());
        EXPECT_EQ(recorder.only(WM_SIZE).back().wParam, WPARAM(SIZE_MAXIMIZED)) << sizedFirst;

        // Restore then returns to the normal rectangle the placement kept.
        SendMessage(window.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        QApplication::processEvents();
        GetWindowRect(window.hwnd, &rect);
        EXPECT_EQ(rect, (RECT{100, 100, 500, 400})) << sizedFirst;
    }
}

// The program maximised the window; the desktop restores it, perhaps to the
// full size that it saw last. The window goes back to its normal rectangle.
TEST(WindowState, AWindowThatTheDesktopRestoresGoesBackToItsNormalPlace) {
    TestWindow window(SizeableStyle);
    ShowWindow(window.hwnd, SW_SHOW);
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    QApplication::processEvents();
    // Qt reporting no state plays the desktop restoring; both the window rectangle and the Qt
    // geometry return to 100,100 at 400 x 300.
    FrameWidget(window.hwnd)->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_EQ(rect, (RECT{100, 100, 500, 400}));
    EXPECT_EQ(FrameWidget(window.hwnd)->geometry(), QRect(100, 100, 400, 300));
}

// Restores a maximised window whose normal place is normal; then the window
// manager puts it at where instead, as weston's does for X11 clients.
RECT RestoredAndPutAt(HWND hwnd, const RECT& normal, QPoint where) {
    ShowWindow(hwnd, SW_SHOW);
    // Setting the rectangle before maximising makes it the normal place that restore returns to.
    SetWindowPos(hwnd, nullptr, normal.left, normal.top, normal.width(), normal.height(),
                 SWP_NOZORDER);
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    QApplication::processEvents();
    // Moving the Qt frame plays the window manager placing the window itself after the restore.
    FrameWidget(hwnd)->move(where);
    QApplication::processEvents();
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

// Moved onto the screen whole, it keeps its contents in reach; it is made
// smaller only where it is larger than the screen.
TEST(WindowState, ARestoredWindowPutPartlyOffTheScreenIsMovedOntoItWhole) {
    const RECT area = WorkArea();
    const struct {
        RECT normal;
        RECT expected;
    } cases[] = {
        {{100, 100, 500, 400}, {area.right - 400, area.top + 40, area.right, area.top + 340}},
        {{100, 100, 500, area.bottom + 200}, {area.right - 400, area.top, area.right, area.bottom}},
    };
    for (const auto& c : cases) {
        TestWindow window(SizeableStyle);
        const QPoint where(area.right - 300, area.top + 40);
        EXPECT_EQ(RestoredAndPutAt(window.hwnd, c.normal, where), c.expected);
    }
}

TEST(WindowState, ARestoredWindowLeftWhereItAskedKeepsItsSize) {
    TestWindow window(SizeableStyle);
    const RECT area = WorkArea();
    // Hangs 100 pixels past the right edge; put exactly where it asked, it is left there at its
    // own size.
    const RECT normal{area.right - 300, 100, area.right + 100, 400};
    const RECT rect =
        RestoredAndPutAt(window.hwnd, normal, QPoint(int(normal.left), int(normal.top)));
    EXPECT_EQ(rect, normal);
}

TEST(WindowState, CaptionDoubleClickTogglesMaximiseOnlyWithAMaximiseBox) {
    // A caption double-click toggles maximise only with a maximise box; DialogStyle has none, so
    // nothing happens.
    TestWindow sizeable(SizeableStyle);
    SendMessage(sizeable.hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_TRUE(IsZoomed(sizeable.hwnd));
    SendMessage(sizeable.hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsZoomed(sizeable.hwnd));

    TestWindow dialog(DialogStyle);
    SendMessage(dialog.hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsZoomed(dialog.hwnd));
}

TEST(WindowState, ContextHelpIsAcceptedAndChangesNothing) {
    TestWindow window(DialogStyle, WS_EX_CONTEXTHELP);
    // SC_CONTEXTHELP answers 0 and leaves the window existing and not maximised.
    EXPECT_EQ(SendMessage(window.hwnd, WM_SYSCOMMAND, SC_CONTEXTHELP, 0), 0);
    EXPECT_TRUE(IsWindow(window.hwnd));
    EXPECT_FALSE(IsZoomed(window.hwnd));
}

TEST(Placement, SetPlacementTakesTheMinimisedPositionOnlyWhenAsked) {
    TestWindow window(SizeableStyle);
    WINDOWPLACEMENT placement = PlacementOf(window.hwnd);
    // 44 bytes: three UINTs, two POINTs and a RECT.
    EXPECT_EQ(placement.length, 44u);
    // Without WPF_SETMINPOSITION the given minimised position is ignored and the stored one stays
    // -1,-1.
    placement.ptMinPosition = {7, 9};
    placement.showCmd = SW_SHOWNA;
    ASSERT_TRUE(SetWindowPlacement(window.hwnd, &placement));
    EXPECT_EQ(PlacementOf(window.hwnd).ptMinPosition, (POINT{-1, -1}));

    placement.flags = WPF_SETMINPOSITION;
    ASSERT_TRUE(SetWindowPlacement(window.hwnd, &placement));
    EXPECT_EQ(PlacementOf(window.hwnd).ptMinPosition, (POINT{7, 9}));

    // A length other than 44 is refused.
    placement.length = 40;
    EXPECT_FALSE(SetWindowPlacement(window.hwnd, &placement));
}

TEST(Placement, ShowNaKeepsAMaximisedWindowMaximisedWithTheOldNormalPosition) {
    TestWindow window(SizeableStyle);
    // The placement taken while minimised holds the 100,100,500,400 normal rectangle.
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    WINDOWPLACEMENT before = PlacementOf(window.hwnd);
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // With SW_SHOWNA the window stays maximised, but its normal rectangle now comes from the
    // placement, and restore uses it.
    before.showCmd = SW_SHOWNA;
    SetWindowPlacement(window.hwnd, &before);
    EXPECT_TRUE(IsZoomed(window.hwnd));
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect, (RECT{100, 100, 500, 400}));
}

TEST(Style, StateBitsFollowTheWindowAndAreNotStored) {
    TestWindow window(SizeableStyle);
    EXPECT_FALSE(GetWindowLong(window.hwnd, GWL_STYLE) & WS_VISIBLE);
    ShowWindow(window.hwnd, SW_SHOW);
    const LONG style = GetWindowLong(window.hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_VISIBLE);
    // Clearing WS_VISIBLE through SetWindowLong hides nothing, and reading back gives the bit
    // again while WS_SYSMENU stays cleared.
    SetWindowLong(window.hwnd, GWL_STYLE, style & ~LONG(WS_SYSMENU | WS_VISIBLE));
    EXPECT_TRUE(IsWindowVisible(window.hwnd));
    EXPECT_EQ(GetWindowLong(window.hwnd, GWL_STYLE), LONG(style & ~LONG(WS_SYSMENU)));
}

// ---- input -------------------------------------------------------------------------

class FrameInput : public testing::Test {
  protected:
    void SetUp() override { ShowWindow(window.hwnd, SW_SHOW); }

    // Sends a Qt mouse event to the frame at window coordinates.
    void mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* frame = FrameWidget(window.hwnd);
        const QPointF local(x, y);
        const QPointF global = frame->mapToGlobal(local);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }

    TestWindow window{SizeableStyle};
    RecordingWindowProc recorder;
};

TEST_F(FrameInput, APressOnTheFrameIsHitTestedThenSentAsNonClientMessage) {
    recorder.attach(window.hwnd, {WM_NCLBUTTONDOWN});
    mouse(QEvent::MouseButtonPress, 200, 12);
    const auto hits = recorder.only(WM_NCHITTEST);
    ASSERT_FALSE(hits.empty());
    // 200,12 in a window at 100,100 is 300,112 on screen, both for the hit test and for the press.
    EXPECT_EQ(hits.back().lParam, MAKELPARAM(300, 112));
    const auto presses = recorder.only(WM_NCLBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(presses[0].lParam, MAKELPARAM(300, 112));
}

TEST_F(FrameInput, ADoubleClickArrivesAsDoubleClickMessage) {
    recorder.attach(window.hwnd, {WM_NCLBUTTONDOWN, WM_NCRBUTTONDBLCLK});
    // A right double-click on the caption becomes WM_NCRBUTTONDBLCLK with HTCAPTION.
    mouse(QEvent::MouseButtonDblClick, 200, 12, Qt::RightButton);
    ASSERT_EQ(recorder.only(WM_NCRBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(recorder.only(WM_NCRBUTTONDBLCLK)[0].wParam, WPARAM(HTCAPTION));
}

TEST_F(FrameInput, CloseButtonClickSendsCloseOnlyWhenReleasedOnIt) {
    recorder.attach(window.hwnd, {WM_CLOSE});
    // Pressed on close, then moved and released over the caption: no command.
    mouse(QEvent::MouseButtonPress, 385, 12);
    mouse(QEvent::MouseMove, 200, 12);
    mouse(QEvent::MouseButtonRelease, 200, 12);
    EXPECT_TRUE(recorder.only(WM_SYSCOMMAND).empty());

    mouse(QEvent::MouseButtonPress, 385, 12);
    // Released still on the button, one pixel from the press: exactly one SC_CLOSE, which leads to
    // one WM_CLOSE.
    mouse(QEvent::MouseButtonRelease, 386, 13);
    const auto commands = recorder.only(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(SC_CLOSE));
    EXPECT_EQ(recorder.only(WM_CLOSE).size(), 1u);
}

TEST_F(FrameInput, HeldCaptionButtonIsDrawnPushedWhileTheMouseIsOnIt) {
    SendMessage(window.hwnd, WM_NCPAINT, 1, 0);
    // Close button 378..393 x 6..19: its inner top-left line is white raised, black pushed.
    EXPECT_EQ(FramePixel(window.hwnd, 379, 7), RGB(255, 255, 255));
    mouse(QEvent::MouseButtonPress, 385, 12);
    EXPECT_EQ(FramePixel(window.hwnd, 379, 7), RGB(0, 0, 0));
    // Moving off while the button is still held draws it raised again.
    mouse(QEvent::MouseMove, 100, 12);
    EXPECT_EQ(FramePixel(window.hwnd, 379, 7), RGB(255, 255, 255));
    mouse(QEvent::MouseButtonRelease, 100, 12);
}

TEST_F(FrameInput, WithTheCaptureTheWindowGetsClientMessagesInClientCoordinates) {
    recorder.attach(window.hwnd);
    // With the capture, moves skip hit-testing and go out as client messages.
    SetCapture(window.hwnd);
    mouse(QEvent::MouseMove, 200, 12);
    mouse(QEvent::MouseButtonRelease, 200, 12);
    ReleaseCapture();
    EXPECT_TRUE(recorder.only(WM_NCHITTEST).empty());
    ASSERT_EQ(recorder.only(WM_MOUSEMOVE).size(), 1u);
    // The client origin is at window 4,23, so 200,12 becomes 196,-11.
    EXPECT_EQ(recorder.only(WM_MOUSEMOVE)[0].lParam, MAKELPARAM(196, 12 - 23));
    EXPECT_EQ(recorder.only(WM_LBUTTONUP).size(), 1u);
}

// A child control keeps its events; the form is still told of moves and releases.
class CountingControl : public QWidget {
  public:
    using QWidget::QWidget;
    int presses = 0;
    int releases = 0;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++releases;
        event->accept();
    }
};

TEST_F(FrameInput, ChildControlsKeepTheirEventsAndTheFormSeesMovesAndReleases) {
    recorder.attach(window.hwnd);
    // The control sits at 10,10 inside the client widget.
    CountingControl control(ClientWidget(window.hwnd));
    control.setGeometry(10, 10, 50, 20);
    control.show();
    const QPointF local(5, 5);
    const QPointF global = control.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    QApplication::sendEvent(&control, &release);
    EXPECT_EQ(control.presses, 1);
    EXPECT_EQ(control.releases, 1);
    // The press stays with the control, so no WM_LBUTTONDOWN reaches the window.
    EXPECT_TRUE(recorder.only(WM_LBUTTONDOWN).empty());
    const auto ups = recorder.only(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    // Local 5,5 inside the control at client 10,10 gives client 15,15.
    EXPECT_EQ(ups[0].lParam, MAKELPARAM(15, 15));
}

TEST_F(FrameInput, MoveFromTheMenuFollowsTheMouseUntilAClick) {
    // SC_MOVE starts from the cursor at 300,200; the move to 330,215 shifts the window by 30,15
    // from 100,100.
    QCursor::setPos(300, 200);
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    QWidget* frame = FrameWidget(window.hwnd);
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(330, 215), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(330, 215), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The click sets the window down; the same move sent afterwards changes nothing.
    QApplication::sendEvent(frame, &click);
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect, (RECT{130, 115, 530, 415}));
    QApplication::sendEvent(frame, &move);
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect, (RECT{130, 115, 530, 415})) << "the click ended the move";
}

// Mouse events at window point x, y with the buttons held given apart, as a
// window system that is wrong about the window's place would report them.
class FrameDrag : public FrameInput {
  protected:
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* frame = FrameWidget(window.hwnd);
        const QPointF local(x, y);
        // The global point is offset by 5000,3000, so any result built from it instead of the
        // local point would be far off.
        QMouseEvent event(type, local, local + QPointF(5000, 3000), button, held, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void press(int x, int y) {
        send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    }
    void moveHeld(int x, int y) { send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton); }
    void moveFree(int x, int y) { send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton); }
    void release(int x, int y) {
        send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    }
    RECT rect() const {
        RECT r;
        GetWindowRect(window.hwnd, &r);
        return r;
    }
    // The rectangle every drag starts from, that of a default TestWindow.
    const RECT start{100, 100, 500, 400};
};

TEST_F(FrameDrag, MousePositionsComeFromWhereTheEventHappenedInsideTheWindow) {
    recorder.attach(window.hwnd, {WM_NCLBUTTONDOWN});
    press(200, 12);
    release(200, 12);
    const auto presses = recorder.only(WM_NCLBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].wParam, WPARAM(HTCAPTION));
    // 300,112 comes from the window origin plus the local point; the false global point plays no
    // part.
    EXPECT_EQ(presses[0].lParam, MAKELPARAM(300, 112));
}

TEST_F(FrameDrag, AQuickClickOnTheCaptionLeavesTheWindowWhereItIs) {
    press(200, 12);
    // A move of 2,1 is too small to move the window, and the free move after the release does
    // nothing.
    moveHeld(202, 13);
    release(202, 13);
    moveFree(300, 200);
    EXPECT_EQ(rect(), start);
}

// The button came up where the window did not see it (a menu, another
// program): the next event without it ends everything.
TEST_F(FrameDrag, NothingFollowsThePointerOnceTheButtonIsUp) {
    press(200, 12);
    // The free move shows the button already up, which ends the press, so the held move after it
    // starts no drag.
    moveFree(300, 200);
    moveHeld(320, 220);
    EXPECT_EQ(rect(), start) << "a press whose button went up started a move";

    press(200, 12);
    // A held move of 40,20 from the press moves the window by that much.
    moveHeld(240, 32);
    ASSERT_EQ(rect(), (RECT{140, 120, 540, 420})) << "without a window manager it moves itself";
    moveFree(300, 100);
    moveHeld(320, 120);
    EXPECT_EQ(rect(), (RECT{140, 120, 540, 420}));
}

TEST_F(FrameDrag, ADragPastTheDragDistanceMovesTheWindowAndTheReleaseDropsIt) {
    press(200, 12);
    // The first move goes exactly the drag distance; the next, 60,40 from the press, carries the
    // window to 160,140.
    moveHeld(200 + QApplication::startDragDistance(), 12);
    moveHeld(260, 52);
    EXPECT_EQ(rect(), (RECT{160, 140, 560, 440}));
    release(260, 52);
    // After the release, even a held move does not pick the window up again.
    moveHeld(300, 100);
    EXPECT_EQ(rect(), (RECT{160, 140, 560, 440}));
}

TEST_F(FrameDrag, ADragOnTheBorderSizesTheWindow) {
    // Column 399 is the right border; dragging it 30 pixels moves the right edge to 530 while
    // left, top and bottom stay.
    press(399, 150);
    moveHeld(429, 150);
    release(429, 150);
    EXPECT_EQ(rect(), (RECT{100, 100, 530, 400}));
}

TEST_F(FrameInput, AFailingProcedureIsReportedNotThrownIntoQt) {
    std::string reported;
    // The handler receives the failure as an exception_ptr and keeps its message for the check.
    InstallFailureHandler([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            reported = error.what();
        }
    });
    const WNDPROC previous = GetWindowProc(window.hwnd);
    // Throws on the caption press and hands every other message to the previous procedure.
    SetWindowProc(window.hwnd, MakeWindowProcedure([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m == WM_NCLBUTTONDOWN)
                          throw std::runtime_error("caption handler failed");
                      return CallWindowProc(previous, h, m, w, l);
                  }));
    mouse(QEvent::MouseButtonPress, 200, 12);
    // Handler and procedure are put back before the check, so the following tests run with
    // neither.
    InstallFailureHandler(nullptr);
    SetWindowProc(window.hwnd, previous);
    EXPECT_EQ(reported, "caption handler failed");
}

TEST_F(FrameInput, WindowManagerCloseRequestBecomesSystemClose) {
    recorder.attach(window.hwnd, {WM_CLOSE});
    // A close request through Qt becomes one SC_CLOSE, and the window still exists afterwards.
    FrameWidget(window.hwnd)->close();
    EXPECT_TRUE(IsWindow(window.hwnd));
    ASSERT_EQ(recorder.only(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(recorder.only(WM_SYSCOMMAND)[0].wParam, WPARAM(SC_CLOSE));
}

TEST(WindowWidgets, WidgetsLeadBackToTheirWindow) {
    TestWindow window;
    // A child of the client widget, the client widget and the frame each lead back to the window;
    // an unrelated widget, or a dialog that is a window of its own under the frame, leads to none.
    QWidget child(ClientWidget(window.hwnd));
    EXPECT_EQ(WindowFromWidget(&child), window.hwnd);
    EXPECT_EQ(WindowFromWidget(ClientWidget(window.hwnd)), window.hwnd);
    EXPECT_EQ(WindowFromWidget(FrameWidget(window.hwnd)), window.hwnd);
    QWidget stranger;
    EXPECT_EQ(WindowFromWidget(&stranger), nullptr);
    QWidget dialog(FrameWidget(window.hwnd), Qt::Dialog);
    EXPECT_EQ(WindowFromWidget(&dialog), nullptr) << "a dialog is a window of its own";
    EXPECT_EQ(ClientWidget(nullptr), nullptr);
}

} // namespace
