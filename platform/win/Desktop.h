#pragma once
// What the desktop the program runs on does with top-level windows: who
// places them, whether the program's moves are honoured, whether anything
// there iconifies a window. The X window manager's answers are read once, as
// the desktop does not change during a run. Internal to the window system.

// A Wayland compositor places the windows: the program cannot put them
// anywhere, and they move or change size only by a drag that the compositor
// runs.
bool CompositorPlacesWindows();
// An X window manager that ignores the program's requests to move a shown
// window and does not offer to (weston's for its X11 clients, which lists no
// _NET_MOVERESIZE_WINDOW): it honours only where a window asks to be as it
// is mapped.
bool WindowManagerIgnoresMoves();
// Either of the two: a window goes elsewhere only by the desktop's own drag,
// or by being shown again.
bool DesktopPlacesWindows();
// Something takes a minimised window off the screen and can give it back: a
// compositor, or an X window manager that says it hides windows
// (_NET_WM_STATE_HIDDEN). With no window manager, or one that cannot
// (weston's for its X11 clients), a minimised window would stay where it is.
bool DesktopCanIconify();
