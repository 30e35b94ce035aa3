#pragma once
// The object behind an HWND. Internal to the window system.

#include "platform/win/WinApi.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WindowFrame;
class QObject;

enum class ShowState { Normal, Minimized, Maximized };

// Qt widgets may be in the middle of handling an event when their window is
// destroyed, so they go through the event loop.
struct DeleteLater {
    void operator()(QObject* object) const;
};

class Window {
  public:
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC proc;
    RECT rect;       // the whole window, screen coordinates
    RECT normalRect; // where restoring puts it
    POINT minPosition{-1, -1};
    ShowState state = ShowState::Normal;
    bool restoreToMaximized = false;
    bool visible = false;
    // A disabled window takes no input but looks as it did: a modal box
    // does not grey the controls of the windows under it.
    bool enabled = true;
    std::uint64_t activations = 0; // when it was last made active, 0 never
    bool frameActive = false; // caption colours last asked for by WM_NCACTIVATE
    bool destroying = false;
    HMENU menuBar = nullptr;
    HMENU systemMenu = nullptr;
    HICON icon = nullptr;
    int heldButton = 0;          // caption button being pressed (hit code), 0 none
    bool heldButtonDown = false; // drawn pushed: the mouse is over it
    QImage frameImage;           // the window DC: whole window, window coordinates
    std::unique_ptr<WindowFrame, DeleteLater> frame;
};

// The window behind a handle, or null when the handle is not a live window.
Window* LiveWindow(HWND hwnd);
// Live windows, oldest first.
std::vector<HWND> LiveWindows();

// Places the client widget at the client rectangle and resizes the frame image
// after a change of size, style or menu.
void LayoutWindow(Window& window);
// Repaints the frame now through the window procedure (WM_NCPAINT, whole frame).
void RepaintFrame(HWND hwnd);
// Shows the frame image on screen.
void UpdateFrameWidget(Window& window);

// Window state changes, as the system commands carry them out.
void MinimizeWindow(HWND hwnd);
void MaximizeWindow(HWND hwnd);
void RestoreWindow(HWND hwnd);
// The window system changed the window's state on its own (a window
// manager's menu or keys, a task bar). The window takes the state over where
// the window system put it; one maximised from normal comes back to
// normalRect. Coming out of maximised or minimised it is restored as the
// system command would.
void FollowWindowSystemState(HWND hwnd, ShowState reported, const RECT& normalRect);

// Records a change of the active window and tells both windows
// (WM_NCACTIVATE, then WM_ACTIVATE). Nothing happens when it is no change.
void ChangeActiveWindow(HWND next);
// The active window left the screen: the window that was active before it,
// if one is still shown, enabled and not minimised, takes the keys, so that
// they go to a window the user sees as active.
void PassActivationOn(HWND leaving);

// Drops the posted messages of a window that is going away.
void DiscardPostedMessages(HWND hwnd);
