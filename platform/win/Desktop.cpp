#include "platform/win/Desktop.h"
#include "platform/win/WindowWidgets.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's connection to the X server; null on other platforms (Wayland, Qt's
// offscreen one).
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property of the root window, none when it is unset.
std::vector<std::uint32_t> RootValues(xcb_connection_t* connection, xcb_atom_t property,
                                      xcb_atom_t type) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values,
                                      values + xcb_get_property_value_length(reply.get()) / 4);
}

// Whether the X window manager lists the feature among those it supports;
// nothing when no window manager runs, or the program is no X client.
std::optional<bool> WindowManagerOffers(const char* feature) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    if (RootValues(connection, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW)
            .empty())
        return std::nullopt;
    const std::vector<std::uint32_t> supported =
        RootValues(connection, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), Atom(connection, feature)) !=
           supported.end();
}

} // namespace

bool CompositorPlacesWindows() {
    return QGuiApplication::platformName().startsWith("wayland");
}

// The desktop does not change during a run: each answer is read once.
bool WindowManagerIgnoresMoves() {
    static const bool ignores = WindowManagerOffers("_NET_MOVERESIZE_WINDOW") == false;
    return ignores;
}

bool DesktopPlacesWindows() {
    return CompositorPlacesWindows() || WindowManagerIgnoresMoves();
}

bool DesktopPlacesOwnedWindows() {
    return WindowManagerIgnoresMoves();
}

bool DesktopCanIconify() {
    static const bool can =
        !X11Connection() || WindowManagerOffers("_NET_WM_STATE_HIDDEN").value_or(false);
    return can;
}
