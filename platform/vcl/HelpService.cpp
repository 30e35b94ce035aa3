#include "platform/vcl/HelpService.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/HelpViewer.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowWidgets.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

const std::string NoticeTitle = "Ostrel Help";

// The help window is a window of the program's own, framed and captioned
// like the forms, with the viewer filling its client area; its caption is
// the viewer's title. Closing it (its close button, Alt+F4, Esc) hides it
// until the next request.
class HelpWindow {
  public:
    explicit HelpWindow(HelpFile file) : viewer_(std::make_unique<HelpViewer>(std::move(file))) {
        CreateWindowParams params;
        params.text = FromQString(viewer_->windowTitle());
        params.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                       WS_MAXIMIZEBOX;
        const QPointer<HelpViewer> viewer = viewer_.get();
        params.proc = MakeWindowProcedure(
            [viewer](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (msg == WM_CLOSE) {
                    ShowWindow(hwnd, SW_HIDE);
                    return 0;
                }
                if (msg == WM_SIZE && viewer)
                    viewer->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
                return DefWindowProc(hwnd, msg, wParam, lParam);
            });
        handle_ = CreateWindowEx(params);
        const QSize firstSize = viewer_->size();
        viewer_->setParent(ClientWidget(handle_), Qt::Widget);
        viewer_->show();
        CentreOnScreen(firstSize);
        QObject::connect(viewer_.get(), &QWidget::windowTitleChanged,
                         [hwnd = handle_](const QString& title) {
                             SetWindowText(hwnd, FromQString(title).c_str());
                         });
    }
    // The viewer goes first and at once, so that nothing of it outlives a
    // HELP_QUIT; its window follows.
    ~HelpWindow() {
        viewer_.reset();
        const QPointer<QWidget> frame = FrameWidget(handle_);
        DestroyWindow(handle_);
        QCoreApplication::sendPostedEvents(frame, QEvent::DeferredDelete);
    }
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    HelpViewer& Viewer() { return *viewer_; }

    // Shows the window and makes it active; a minimised one comes back.
    void Present() { ShowWindow(handle_, SW_SHOW); }

  private:
    // The viewer at the size it chose, the window in the middle of the screen.
    void CentreOnScreen(QSize viewer) {
        RECT window;
        RECT client;
        GetWindowRect(handle_, &window);
        GetClientRect(handle_, &client);
        const int width = viewer.width() + window.width() - client.width();
        const int height = viewer.height() + window.height() - client.height();
        SetWindowPos(handle_, nullptr, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2),
                     std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::unique_ptr<HelpViewer> viewer_;
    HWND handle_ = nullptr;
};

struct HelpState {
    HelpRequestSink requestSink;
    HelpNoticeSink noticeSink;
    std::string loadedName; // the name the open viewer's file was asked for by
    std::unique_ptr<HelpWindow> window;
    std::unique_ptr<QMessageBox> notice;
    bool cleanupRegistered = false;
};

HelpState& State() {
    static HelpState state;
    return state;
}

void CloseHelp() {
    auto& state = State();
    state.window.reset();
    state.notice.reset();
    state.loadedName.clear();
}

// Widgets must go before the application object does, also in a run that
// never sent HELP_QUIT.
void EnsureCleanupAtExit() {
    auto& state = State();
    if (!state.cleanupRegistered)
        qAddPostRoutine(CloseHelp);
    state.cleanupRegistered = true;
}

void ShowNotice(const std::string& text) {
    auto& state = State();
    if (state.noticeSink) {
        state.noticeSink(NoticeTitle, text);
        return;
    }
    // Shown without waiting, as a separate help program would, so the caller
    // goes on at once; modal, so no other modal window of the program blocks it.
    EnsureCleanupAtExit();
    state.notice = std::make_unique<QMessageBox>(QMessageBox::Warning, ToQString(NoticeTitle),
                                                 ToQString(text), QMessageBox::Ok);
    state.notice->setWindowModality(Qt::ApplicationModal);
    state.notice->show();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) || in.bad())
        return std::nullopt;
    return text.str();
}

HelpViewer* ViewerFor(const std::string& name) {
    auto& state = State();
    if (state.window && state.loadedName == name)
        return &state.window->Viewer();

    std::error_code ignored;
    const auto path = LocateHelpFile(name, std::filesystem::current_path(ignored),
                                     ExtractFilePath(ExecutablePath()));
    if (!path) {
        ShowNotice("Cannot find the help file " + name +
                   " in the current folder or in the folder of the program.");
        return nullptr;
    }
    const auto text = ReadWholeFile(*path);
    if (!text) {
        ShowNotice("Cannot read the help file " + path->string() + ".");
        return nullptr;
    }
    auto file = HelpFile::Parse(*text);
    if (!file.Errors().empty()) {
        ShowNotice("The help file " + path->string() + " is damaged and cannot be shown (" +
                   file.Errors().front().ToString() + ").");
        return nullptr;
    }
    EnsureCleanupAtExit();
    state.window.reset();
    state.window = std::make_unique<HelpWindow>(std::move(file));
    state.loadedName = name;
    return &state.window->Viewer();
}

void Present() {
    State().window->Present();
}

bool OpenAtContents(const std::string& helpFile) {
    auto* viewer = ViewerFor(helpFile);
    if (!viewer)
        return false;
    viewer->ShowContents();
    Present();
    return true;
}

bool OpenAtContext(const std::string& helpFile, std::uintptr_t context) {
    auto* viewer = ViewerFor(helpFile);
    if (!viewer)
        return false;
    const auto* topic = viewer->File().FindByContext(context);
    if (topic)
        viewer->ShowTopic(*topic);
    else
        viewer->ShowContents();
    Present();
    if (!topic)
        ShowNotice("The help file " + helpFile + " has no topic for help context " +
                   std::to_string(context) + ". Its contents are shown instead.");
    return true;
}

} // namespace

void InstallHelpSink(HelpRequestSink sink) {
    State().requestSink = std::move(sink);
}

void InstallHelpNoticeSink(HelpNoticeSink sink) {
    State().noticeSink = std::move(sink);
}

HelpViewer* CurrentHelpViewer() {
    auto& state = State();
    return state.window ? &state.window->Viewer() : nullptr;
}

std::optional<std::filesystem::path> LocateHelpFile(const std::string& name,
                                                    const std::filesystem::path& currentDir,
                                                    const std::filesystem::path& exeDir) {
    for (const auto& dir : {currentDir, exeDir}) {
        std::error_code ignored;
        const auto candidate = dir / name;
        if (std::filesystem::is_regular_file(candidate, ignored))
            return candidate;
    }
    return std::nullopt;
}

// The owner window is not needed: the help window is a window of its own.
bool WinHelp(HWND, const std::string& helpFile, UINT command, std::uintptr_t data) {
    auto& state = State();
    if (state.requestSink) {
        state.requestSink({helpFile, command, data});
        return true;
    }
    switch (command) {
    case HELP_CONTENTS:
        return OpenAtContents(helpFile);
    case HELP_CONTEXT:
        return OpenAtContext(helpFile, data);
    case HELP_QUIT:
        CloseHelp();
        return true;
    default:
        return false;
    }
}
