// Creating, destroying and describing windows.

#include "platform/win/Window.h"

#include "platform/win/Desktop.h"
#include "platform/win/FrameGeometry.h"
#include "platform/win/FramePainter.h"
#include "platform/win/Gdi/Gdi.h"
#include "platform/win/Menu.h"
#include "platform/win/QtText.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowWidgets.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace {

// Owns every live Window; a handle is the Window's own address, so entries stay in creation order
// and erasing one frees the Window behind that handle.
std::vector<std::unique_ptr<Window>>& Windows() {
    static std::vector<std::unique_ptr<Window>> windows;
    return windows;
}

// The state bits of the style word follow the window; they are not stored.
// Where nothing iconifies a window, it has no minimize box to offer.
DWORD StyleWithState(const Window& window) {
    // The stored style never carries the state bits; they are rebuilt here from visible and state.
    // A stored WS_MINIMIZEBOX is also dropped while DesktopCanIconify() is false.
    DWORD style = window.style & ~WindowStateStyles;
    if (!DesktopCanIconify())
        style &= ~DWORD(WS_MINIMIZEBOX);
    if (window.visible)
        style |= WS_VISIBLE;
    if (window.state == ShowState::Minimized)
        style |= WS_MINIMIZE;
    if (window.state == ShowState::Maximized)
        style |= WS_MAXIMIZE;
    return style;
}

QRect ToQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

} // namespace

// Schedules the deletion on the Qt event loop instead of deleting the widget at once.
void DeleteLater::operator()(QObject* object) const {
    object->deleteLater();
}

// A linear scan of the owned windows, so a handle whose Window has been erased no longer matches
// any entry and gives null.
Window* LiveWindow(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    for (const auto& window : Windows())
        if (window.get() == hwnd)
            return hwnd;
    return nullptr;
}

// Returns a copy, so callers can go through it while windows are created or destroyed.
std::vector<HWND> LiveWindows() {
    std::vector<HWND> handles;
    for (const auto& window : Windows())
        handles.push_back(window.get());
    return handles;
}

bool IsWindow(HWND hwnd) {
    return LiveWindow(hwnd) != nullptr;
}

FrameGeometry GeometryOf(const Window& window) {
    return ComputeFrameGeometry(window.style, window.exStyle,
                                QSize(window.rect.width(), window.rect.height()),
                                window.menuBar != nullptr);
}

void LayoutWindow(Window& window) {
    const QSize size(window.rect.width(), window.rect.height());
    const FrameGeometry geometry = GeometryOf(window);
    // The frame is painted in logical pixels at the screen's pixel ratio.
    const qreal ratio = window.frame->devicePixelRatioF();
    // The size is kept at least 1x1 before scaling. For example, 200x100 at a ratio of 1.5 gives a
    // 300x150 pixel image.
    const QSize pixels = size.expandedTo(QSize(1, 1)) * ratio;
    const QImage& image = window.frameImage;
    // The image is only reallocated when its pixel size or ratio changes. A new one loses the old
    // contents and starts filled with the button face colour.
    if (image.size() != pixels || image.devicePixelRatio() != ratio) {
        QImage resized(pixels, QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(ToQColor(GetSysColor(COLOR_BTNFACE)));
        window.frameImage = resized;
    }
    window.frame->clientWidget()->setGeometry(geometry.client);
}

void RepaintFrame(HWND hwnd) {
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

void UpdateFrameWidget(Window& window) {
    window.frame->update();
}

// The window is registered before layout and WM_CREATE, so LiveWindow already finds it while the
// procedure handles WM_CREATE. rect and normalRect both start at the requested rectangle, and the
// state bits of the requested style are dropped.
HWND CreateWindowEx(const CreateWindowParams& params) {
    auto window = std::make_unique<Window>();
    window->text = params.text;
    window->style = params.style & ~WindowStateStyles;
    window->exStyle = params.exStyle;
    window->proc = params.proc;
    window->rect = params.windowRect;
    window->normalRect = params.windowRect;
    HWND hwnd = window.get();
    window->frame.reset(new WindowFrame(hwnd));
    window->frame->setGeometry(ToQRect(window->rect));
    window->frame->setWindowTitle(ToQString(window->text));
    Windows().push_back(std::move(window));
    LayoutWindow(*hwnd);
    SendMessage(hwnd, WM_CREATE, 0, 0);
    // The WM_CREATE handler may have destroyed the window, so it is checked again. In that case no
    // show follows and null is returned.
    if (IsWindow(hwnd) && (params.style & WS_VISIBLE))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// As it always has, the window disappears and gives up activation and the
// capture before it hears WM_DESTROY. Destroying it again meanwhile does nothing.
void DestroyWindow(HWND hwnd) {
    // The destroying flag is set before any message is sent, so a DestroyWindow reached again from
    // inside these steps returns at once. Only then does the erase free the Window.
    Window* window = LiveWindow(hwnd);
    if (!window || window->destroying)
        return;
    window->destroying = true;
    ShowWindow(hwnd, SW_HIDE);
    if (GetActiveWindow() == hwnd)
        ChangeActiveWindow(nullptr);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    DiscardPostedMessages(hwnd);
    DestroyMenu(window->menuBar);
    DestroyMenu(window->systemMenu);
    window->frame->detach();
    auto& windows = Windows();
    // Erasing frees the Window and, through DeleteLater, queues its frame for deletion. From here
    // on the handle matches no entry.
    windows.erase(std::find_if(windows.begin(), windows.end(),
                               [&](const auto& live) { return live.get() == hwnd; }));
}

// Dead handles and any index other than the two style indexes read as 0.
LONG GetWindowLong(HWND hwnd, int index) {
    const Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG(StyleWithState(*window));
    case GWL_EXSTYLE:
        return LONG(window->exStyle);
    default:
        return 0;
    }
}

// Changing the style takes effect on the frame with the next SWP_FRAMECHANGED,
// as it always has; the client area follows at once.
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    // The previous value is read through GetWindowLong, so the returned style includes the derived
    // state bits.
    const LONG previous = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        window->style = DWORD(value) & ~WindowStateStyles;
        break;
    case GWL_EXSTYLE:
        window->exStyle = DWORD(value);
        break;
    // An unknown index changes nothing and skips the relayout.
    default:
        return 0;
    }
    LayoutWindow(*window);
    return previous;
}

WNDPROC GetWindowProc(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window ? window->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return nullptr;
    // After the swap, proc holds the old procedure, which is returned.
    std::swap(window->proc, proc);
    return proc;
}

// The text is truncated to size - 1 bytes and always null-terminated. For example, "Hello" with
// size 4 stores "Hel" and returns 3, a count without the terminator.
int CopyTextToBuffer(const std::string& text, char* buffer, std::size_t size) {
    if (!buffer || size == 0)
        return 0;
    const std::size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return int(count);
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
    const Window* window = LiveWindow(hwnd);
    if (!window || maxCount <= 0)
        return 0;
    return CopyTextToBuffer(window->text, buffer, std::size_t(maxCount));
}

int GetWindowTextLength(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    // The length is the byte count of the stored std::string.
    return window ? int(window->text.size()) : 0;
}

bool SetWindowText(HWND hwnd, const char* text) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return false;
    // A null text is stored as the empty string.
    window->text = text ? text : "";
    window->frame->setWindowTitle(ToQString(window->text));
    RepaintFrame(hwnd);
    return true;
}

int WindowWidthForCaption(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window ? WindowWidthForCaptionText(window->style, window->exStyle,
                                              ToQString(window->text))
                  : 0;
}

// Windows here have no parent, so every handle gives null.
HWND GetParent(HWND) {
    return nullptr;
}

bool EnableWindow(HWND hwnd, bool enable) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return false;
    // Returns whether the window was disabled before the call, not the new state.
    const bool wasDisabled = !window->enabled;
    window->enabled = enable;
    return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window && window->enabled;
}

HICON GetWindowIcon(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    // An icon whose image is null is reported as no icon.
    if (!window || IconImage(window->icon).isNull())
        return nullptr;
    return window->icon;
}

void SetWindowIcon(HWND hwnd, HICON icon) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return;
    window->icon = icon;
    const QImage image = IconImage(icon);
    // A null image clears the frame's icon with an empty QIcon.
    window->frame->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    RepaintFrame(hwnd);
}

QWidget* ClientWidget(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window ? window->frame->clientWidget() : nullptr;
}

QWidget* FrameWidget(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window ? window->frame.get() : nullptr;
}

// Stops at the first top-level widget: a dialog parented to a frame is a
// window of its own, not part of the frame's window.
HWND WindowFromWidget(const QWidget* widget) {
    // Walks up the parent chain. The first WindowFrame found names the window, and that is checked
    // with LiveWindow.
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* frame = qobject_cast<const WindowFrame*>(widget))
            return LiveWindow(frame->window());
        if (widget->isWindow())
            return nullptr;
    }
    return nullptr;
}
