#pragma once
// The Qt side of a window, for the class library (platform/ only).
//
// Every HWND is one frameless top-level FrameWidget. Its whole non-client area
// (border, caption bar, menu bar) is painted by the window system; the client
// area is a child widget placed at the client rectangle, and the class library
// parents its controls into it. The window keeps the client widget in place
// whenever its size, style or menu changes.
//
// The class library learns of activation, closing and the rest through the
// window's messages (WM_ACTIVATE, WM_NCACTIVATE, WM_CLOSE, WM_SIZE,
// WM_DESTROY...): it chains its own window procedure in front with
// SetWindowProc. No separate callbacks exist.
//
// DestroyWindow hides the frame at once and deletes it (with every Qt child
// still in it) from the event loop; a control that outlives its window should
// hold its widget in a QPointer.

#include "platform/win/WinApi.h"

#include <QImage>

#include <exception>
#include <functional>

class QWidget;

// The client widget of a window (null for a handle that is not a window).
QWidget* ClientWidget(HWND hwnd);
// The top-level widget of a window, for window flags, modality and the like.
QWidget* FrameWidget(HWND hwnd);
// The window that a widget belongs to: walks up the parents to a frame.
HWND WindowFromWidget(const QWidget* widget);

// Whether the window system puts a window with an owner where it chooses
// rather than where the window asks to come up, as weston's window manager
// does for its X11 clients (it keeps a window without one where it asks).
bool DesktopPlacesOwnedWindows();

// The narrowest width at which the window's caption shows its whole text.
int WindowWidthForCaption(HWND hwnd);

// Icons from and to Qt images. The icon is a copy; DestroyIcon releases it.
HICON CreateIconFromImage(const QImage& image);
QImage IconImage(HICON icon); // null image for a handle that is not an icon

// Window procedures run inside Qt's event handlers, and Qt lets no exception
// through its event loop. The window system catches a failure that leaves a
// procedure there and hands it to this handler (the application's error box);
// without one it is written to the Qt log.
using FailureHandler = std::function<void(std::exception_ptr failure)>;
void InstallFailureHandler(FailureHandler handler);
