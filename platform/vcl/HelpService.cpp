#include "platform/vcl/HelpService.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/HelpViewer.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinApi.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

const std::string NoticeTitle = "Ostrel Help";

struct HelpState {
    HelpRequestSink requestSink;
    HelpNoticeSink noticeSink;
    std::string loadedName; // the name the open viewer's file was asked for by
    std::unique_ptr<HelpViewer> viewer;
    std::unique_ptr<QMessageBox> notice;
    bool cleanupRegistered = false;
};

HelpState& State() {
    static HelpState state;
    return state;
}

void CloseHelp() {
    auto& state = State();
    state.viewer.reset();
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
    if (state.viewer && state.loadedName == name)
        return state.viewer.get();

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
    state.viewer = std::make_unique<HelpViewer>(std::move(file));
    state.loadedName = name;
    return state.viewer.get();
}

void Present(HelpViewer& viewer) {
    if (viewer.isMinimized())
        viewer.showNormal();
    else
        viewer.show();
    viewer.raise();
    viewer.activateWindow();
}

bool OpenAtContents(const std::string& helpFile) {
    auto* viewer = ViewerFor(helpFile);
    if (!viewer)
        return false;
    viewer->ShowContents();
    Present(*viewer);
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
    Present(*viewer);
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
    return State().viewer.get();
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
