#pragma once
// The functions of the window-system stand-in. Feature units call these and
// never Qt. Handles are pointers to the stand-in's own objects; a null handle
// means "none", as in the classic API.

#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

// ---- window procedures --------------------------------------------------

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A window procedure is a shared, immutable callable; comparing two handles
// compares identity, as comparing procedure addresses does.
using WNDPROC = std::shared_ptr<const WindowProcedure>;

WNDPROC MakeWindowProcedure(WindowProcedure procedure);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The GWL_WNDPROC slot: returns the previous procedure.
WNDPROC GetWindowProc(HWND hwnd);
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);

// ---- creating and placing windows ----------------------------------------

struct CreateWindowParams {
    std::string text;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    DWORD exStyle = 0;
    RECT windowRect{0, 0, 400, 300}; // screen coordinates of the whole window
    WNDPROC proc;                    // null means DefWindowProc
};

HWND CreateWindowEx(const CreateWindowParams& params);
void DestroyWindow(HWND hwnd); // sends WM_DESTROY, then frees the window
bool IsWindow(HWND hwnd);

LONG GetWindowLong(HWND hwnd, int index); // GWL_STYLE, GWL_EXSTYLE
LONG SetWindowLong(HWND hwnd, int index, LONG value);

bool ShowWindow(HWND hwnd, UINT cmd);
bool IsWindowVisible(HWND hwnd);
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);
bool GetWindowRect(HWND hwnd, RECT* rect);
bool GetClientRect(HWND hwnd, RECT* rect); // origin 0,0
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int cx, int cy, bool repaint);
bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
bool BringWindowToTop(HWND hwnd);
bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point); // a null hwnd (the desktop) leaves the point
HWND GetParent(HWND hwnd);                    // top-level windows have none
bool EnableWindow(HWND hwnd, bool enable);
bool IsWindowEnabled(HWND hwnd);

// The window system's own copy of the window text, as DefWindowProc keeps it.
int GetWindowText(HWND hwnd, char* buffer, int maxCount);
// Copies text into a caller's buffer of size bytes as WM_GETTEXT does: cut to
// fit, ended by a null. Returns the characters copied, 0 without a buffer.
int CopyTextToBuffer(const std::string& text, char* buffer, std::size_t size);
int GetWindowTextLength(HWND hwnd);
bool SetWindowText(HWND hwnd, const char* text);

// ---- messages -------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0; // GetMessageTime when it was posted
};
// Looks at the posted-message queue; filter 0,0 means any message.
bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);

// ---- activation, capture, cursor -----------------------------------------

HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);
UINT GetDoubleClickTime();
DWORD GetTickCount();
// When the message being handled happened, in milliseconds: an input event's
// own time as the window system stamped it (so that a busy program still
// measures double clicks as the user made them), a posted message's time of
// posting, and otherwise the present tick count.
DWORD GetMessageTime();
void Sleep(DWORD milliseconds);

int GetSystemMetrics(int index);
// SPI_GETWORKAREA fills the RECT at data with the screen less the desktop's
// panels; false for any other action.
bool SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);
// The classic colour scheme, indexed by COLOR_* (clBtnFace and friends).
COLORREF GetSysColor(int index);
int MulDiv(int number, int numerator, int denominator);

// ---- menus ----------------------------------------------------------------

class Menu;
using HMENU = Menu*;

HMENU CreateMenu();      // a menu bar
HMENU CreatePopupMenu(); // a drop-down or pop-up menu
bool DestroyMenu(HMENU menu);
// flags MF_STRING or MF_SEPARATOR (| MF_GRAYED); idOrPopup is a command id, or a
// popup menu (cast to UINT_PTR) when MF_POPUP is given.
bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const std::string& text);
bool SetMenu(HWND hwnd, HMENU menu); // the window's menu bar, painted in its frame
HMENU GetMenu(HWND hwnd);
bool DrawMenuBar(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, bool revert);
UINT EnableMenuItem(HMENU menu, UINT idItem, UINT flags); // returns the previous state
bool SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuState(HMENU menu, UINT idItem, UINT flags);
int GetMenuDefaultItem(HMENU menu); // command id or -1
// Opens the menu modally; the chosen item arrives at owner as WM_COMMAND.
bool TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);
bool TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);

// Picks the item of an opened pop-up menu. The real one runs a QMenu modally;
// tests install one that answers at once (and may call CallMouseHooks meanwhile).
class PopupMenuRunner {
  public:
    virtual ~PopupMenuRunner() = default;
    // position: the menu's top-left corner in screen coordinates, after placement.
    // Returns the chosen command id, or 0 when the menu was dismissed.
    virtual UINT run(HMENU menu, POINT position, HWND owner) = 0;
};
void InstallPopupMenuRunner(PopupMenuRunner* runner); // nullptr puts the real menu back

// ---- hooks ----------------------------------------------------------------

class Hook;
using HHOOK = Hook*;
using HOOKPROC = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void* module, DWORD threadId);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
// Hands a mouse message (wParam) with its screen point (lParam) to the mouse hooks,
// newest first, as every mouse event on the program's windows and menus does.
// Returns the hook chain's result: non-zero means the event was swallowed.
LRESULT CallMouseHooks(UINT mouseMessage, POINT screenPoint);
void* GetModuleInstance();

// ---- accessibility -------------------------------------------------------

// Tells assistive technology about a change to a window. On
// EVENT_OBJECT_NAMECHANGE for (OBJID_WINDOW, CHILDID_SELF) it reads the
// window's name again, as the window procedure reports it (WM_GETTEXT).
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

// ---- GDI ------------------------------------------------------------------

class Canvas;
class GdiObject;
using HDC = Canvas*;
using HGDIOBJ = GdiObject*;
using HBRUSH = GdiObject*;
using HFONT = GdiObject*;
using HBITMAP = GdiObject*;
using HRGN = GdiObject*;
class Icon;
using HICON = Icon*;

HDC GetWindowDC(HWND hwnd); // canvas over the whole window, window coordinates
int ReleaseDC(HWND hwnd, HDC dc);
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBRUSH CreateSolidBrush(COLORREF color);
// Font by family, character height in pixels (negative, as stored), bold,
// italic, underline.
HFONT CreateFontSimple(const std::string& family, int height, bool bold, bool italic,
                       bool underline);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);

bool BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop);
bool PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int DrawText(HDC dc, const std::string& text, int count, RECT* rect, UINT format);
bool DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
COLORREF GetPixel(HDC dc, int x, int y);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
int SelectClipRgn(HDC dc, HRGN region); // ERROR_REGION when region is not a region
int OffsetClipRgn(HDC dc, int dx, int dy);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipRgn(HDC dc, HRGN region); // 1 when the dc has a clip region
// Whether a point lies in a region (tests use it to check WM_NCPAINT regions).
bool PtInRegion(HRGN region, int x, int y);
// Device contexts, GDI objects and icons alive now; tests check that a paint
// releases everything it creates.
int CountLiveGdiObjects();

HICON LoadIcon(void* instance, int id);
constexpr int IDI_APPLICATION = 32512;
HICON CopyImage(HICON icon, UINT type, int cx, int cy, UINT flags);
bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush,
                UINT flags);
bool DestroyIcon(HICON icon);
// An icon from XPM text, as the program keeps its pictures.
HICON CreateIconFromXpm(const char* const* xpm);
// Window icons (the caption's small icon); the window does not own the icon.
HICON GetWindowIcon(HWND hwnd);
void SetWindowIcon(HWND hwnd, HICON icon);
