#pragma once
// Basic types and constants of the window-system stand-in. Numeric values are
// the usual ones of the classic desktop API so that messages read the same.

#include <cstdint>

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR

// Both coordinates default to zero, so a POINT declared without values is the origin.
struct POINT {
    int x = 0;
    int y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

// width() and height() subtract without clamping, so {0, 0, 400, 300} gives 400 by 300, while an
// inverted rectangle gives negative sizes.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

class Window;
using HWND = Window*;

// Each channel is masked to 8 bits, so RGB(255, 128, 0) is 0x000080FF and RGB(256, 0, 0) wraps to
// 0.
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
// The three getters undo RGB, and each ignores the unused top byte.
constexpr int GetRValue(COLORREF c) {
    return int(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return int((c >> 16) & 0xFF);
}

// LOWORD keeps bits 0 to 15 and HIWORD bits 16 to 31, so 0x00020001 gives 1 and 2; bits above 31
// are dropped.
constexpr WORD LOWORD(std::uintptr_t v) {
    return WORD(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return WORD((v >> 16) & 0xFFFF);
}
// Points travel in lParam as signed 16-bit x (low) and y (high).
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    // Each half is masked to 16 bits before packing. MAKELPARAM(-1, 2) gives 0x0002FFFF, and
    // GET_X_LPARAM turns 0xFFFF back into -1. MAKELPARAM(0, -1) gives the negative int32
    // 0xFFFF0000, which sign-extends into a wider LPARAM.
    return LPARAM(std::int32_t((std::uint32_t(hi & 0xFFFF) << 16) | std::uint32_t(lo & 0xFFFF)));
}
// The int16 cast restores the sign of the low half; GET_Y_LPARAM does the same for the half that
// the shift brings down.
constexpr int GET_X_LPARAM(LPARAM lp) {
    return std::int16_t(lp & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return std::int16_t((lp >> 16) & 0xFFFF);
}
// The round trip through an LPARAM is exact only for coordinates from -32768 to 32767; x = 40000
// returns as -25536.
constexpr LPARAM PointToLParam(POINT p) {
    return MAKELPARAM(p.x, p.y);
}
constexpr POINT LParamToPoint(LPARAM lp) {
    return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

// Window messages.
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SHOWWINDOW = 0x0018,
    WM_GETMINMAXINFO = 0x0024,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_HELP = 0x0053,
    WM_NCCALCSIZE = 0x0083,
    WM_NCHITTEST = 0x0084,
    WM_NCPAINT = 0x0085,
    WM_NCACTIVATE = 0x0086,
    // The non-client mouse messages from 0x00A0 to 0x00A9 line up one for one with the client
    // messages from 0x0200 to 0x0209, so adding NcToClientMouse maps each to its twin: 0x00A1 +
    // 0x160 = 0x0201, WM_LBUTTONDOWN.
    WM_NCMOUSEMOVE = 0x00A0,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_NCLBUTTONUP = 0x00A2,
    WM_NCLBUTTONDBLCLK = 0x00A3,
    WM_NCRBUTTONDOWN = 0x00A4,
    WM_NCRBUTTONUP = 0x00A5,
    WM_NCRBUTTONDBLCLK = 0x00A6,
    WM_NCMBUTTONDOWN = 0x00A7,
    WM_NCMBUTTONUP = 0x00A8,
    WM_NCMBUTTONDBLCLK = 0x00A9,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_INITMENUPOPUP = 0x0117,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_CAPTURECHANGED = 0x0215,
    WM_USER = 0x0400,
};

// Offset from a non-client mouse message to its client twin.
constexpr UINT NcToClientMouse = WM_MOUSEMOVE - WM_NCMOUSEMOVE; // 0x160

// WM_ACTIVATE low word.
enum : UINT { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// Hit-test codes.
enum : int {
    // Hit-test codes are typed int because the two first ones are negative.
    HTERROR = -2,
    HTTRANSPARENT = -1,
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTSYSMENU = 3,
    HTMENU = 5,
    HTMINBUTTON = 8,
    HTMAXBUTTON = 9,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
    HTBORDER = 18,
    HTCLOSE = 20,
    HTHELP = 21,
};

// System commands (WM_SYSCOMMAND wParam).
enum : WPARAM {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_KEYMENU = 0xF100,
    SC_RESTORE = 0xF120,
    SC_CONTEXTHELP = 0xF180,
};

// Window styles (GWL_STYLE).
enum : DWORD {
    // WS_OVERLAPPED is zero, so testing style & WS_OVERLAPPED is always false.
    WS_OVERLAPPED = 0x00000000,
    WS_POPUP = 0x80000000,
    WS_CHILD = 0x40000000,
    WS_MINIMIZE = 0x20000000,
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    WS_MAXIMIZE = 0x01000000,
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so a full caption needs
    // (style & WS_CAPTION) == WS_CAPTION; a non-zero AND also matches a border alone.
    WS_CAPTION = 0x00C00000,
    WS_BORDER = 0x00800000,
    WS_DLGFRAME = 0x00400000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    WS_SYSMENU = 0x00080000,
    WS_THICKFRAME = 0x00040000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,
};
// The style bits that follow the window's state (shown, minimised,
// maximised), not its border: the window system keeps them itself.
constexpr DWORD WindowStateStyles = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;
enum : DWORD {
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_CONTEXTHELP = 0x00000400,
};

enum : int { GWL_WNDPROC = -4, GWL_STYLE = -16, GWL_EXSTYLE = -20 };

// SetWindowPos flags.
enum : UINT {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};

// ShowWindow commands, also used in WINDOWPLACEMENT.
enum : UINT {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    // SW_MAXIMIZE has the same value as SW_SHOWMAXIMIZED, so a switch cannot list both as case
    // labels.
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};

enum : UINT { WPF_SETMINPOSITION = 0x0001, WPF_RESTORETOMAXIMIZED = 0x0002 };

// Accessibility events and the objects they concern.
enum : DWORD { EVENT_OBJECT_NAMECHANGE = 0x800C };
// Both are zero, so the pair (OBJID_WINDOW, CHILDID_SELF) is passed as 0, 0.
enum : LONG { OBJID_WINDOW = 0, CHILDID_SELF = 0 };

// WM_SIZE wParam.
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Key and button state in wParam of client mouse messages.
enum : WPARAM {
    // Each flag is one bit, so the left button held with Shift gives 0x05.
    MK_LBUTTON = 0x01,
    MK_RBUTTON = 0x02,
    MK_SHIFT = 0x04,
    MK_CONTROL = 0x08,
    MK_MBUTTON = 0x10
};

// System colours (GetSysColor).
enum : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
};
// The top byte is set, which no RGB result has, so CLR_INVALID cannot equal a real colour.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// WM_GETMINMAXINFO lParam: the window procedure may raise the smallest
// size that the user can give the window (ptMinTrackSize).
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPLACEMENT {
    // A length of 44 equals eleven 4-byte fields: three UINTs, two POINTs and one RECT.
    UINT length = 44;
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// System metrics.
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXDLGFRAME = 7,
    SM_CYDLGFRAME = 8,
    SM_CXICON = 11,
    SM_CYICON = 12,
    SM_CYMENU = 15,
    SM_CXFULLSCREEN = 16,
    SM_CYFULLSCREEN = 17,
    SM_CXMIN = 28,
    SM_CYMIN = 29,
    SM_CXSIZE = 30,
    SM_CYSIZE = 31,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CYSMCAPTION = 51,
    SM_CXSMSIZE = 52,
    SM_CYSMSIZE = 53,
    SM_CXDRAG = 68,
    SM_CYDRAG = 69,
};

// SystemParametersInfo.
constexpr UINT SPI_GETWORKAREA = 0x0030;

// DrawFrameControl.
enum : UINT {
    // Caption kinds take the low values and DFCS_INACTIVE and DFCS_PUSHED are separate bits above
    // them, so a pushed Maximize button is DFCS_CAPTIONMAX | DFCS_PUSHED = 0x0202.
    DFC_CAPTION = 1,
    DFCS_CAPTIONCLOSE = 0x0000,
    DFCS_CAPTIONMIN = 0x0001,
    DFCS_CAPTIONMAX = 0x0002,
    DFCS_CAPTIONRESTORE = 0x0003,
    DFCS_CAPTIONHELP = 0x0004,
    DFCS_INACTIVE = 0x0100,
    DFCS_PUSHED = 0x0200,
};

// Menus.
enum : UINT {
    // MF_BYCOMMAND, MF_ENABLED and MF_STRING are zero, so they cannot be tested for; only the
    // absence of MF_BYPOSITION, MF_GRAYED or MF_SEPARATOR shows them.
    MF_BYCOMMAND = 0x0000,
    MF_ENABLED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_STRING = 0x0000,
    MF_SEPARATOR = 0x0800,
    MF_POPUP = 0x0010,
    MF_DEFAULT = 0x1000,
    MF_BYPOSITION = 0x0400,
    TPM_LEFTALIGN = 0x0000,
    TPM_LEFTBUTTON = 0x0000,
    TPM_VERTICAL = 0x0040,
    TPM_RETURNCMD = 0x0100,
};

struct TPMPARAMS {
    // A cbSize of 20 equals one UINT plus the four ints of the RECT.
    UINT cbSize = 20;
    RECT rcExclude;
};

// Hooks.
enum : int { WH_MOUSE = 7, HC_ACTION = 0 };

// PeekMessage.
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };

// GDI.
enum : DWORD { SRCCOPY = 0x00CC0020, PATCOPY = 0x00F00021 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : UINT {
    // DT_LEFT is zero, so left alignment is what remains when neither DT_CENTER nor DT_RIGHT is
    // set.
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_SINGLELINE = 0x0020,
    DT_NOPREFIX = 0x0800,
    DT_CALCRECT = 0x0400,
    DT_END_ELLIPSIS = 0x8000,
};
enum : UINT { DI_NORMAL = 0x0003 };
enum : UINT { IMAGE_ICON = 1, LR_COPYFROMRESOURCE = 0x4000 };
// ERROR_REGION is zero, so a zero result from SelectClipRgn reads as failure.
enum : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// Help viewer commands.
enum : UINT { HELP_CONTEXT = 1, HELP_QUIT = 2, HELP_CONTENTS = 3 };

// Virtual-key codes the program looks at.
enum : WORD {
    VK_CANCEL = 0x03,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_NUMPAD0 = 0x60,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_F1 = 0x70,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
};
