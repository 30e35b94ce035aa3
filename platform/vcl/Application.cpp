#include "platform/vcl/Application.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/HelpService.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/WindowWidgets.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <filesystem>

#include <malloc.h>

TApplication* Application = nullptr;

namespace {

// QApplication keeps a reference to argc, so it must outlive the object. The
// name is also the instance part of WM_CLASS.
int noArgumentCount = 1;
char programName[] = "ostrel";
char* noArguments[] = {programName, nullptr};

void ShowFailure(const std::exception& failure) {
    if (Application)
        Application->HandleException(failure);
    else
        CurrentDialogService().messageBox(mtError, "", ErrorBoxText(failure.what()), {mbOK});
}

void ReportFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        ShowFailure(error);
    } catch (...) {
        ShowFailure(Exception("Unknown failure"));
    }
}

} // namespace

TApplication::TApplication() : TComponent(nullptr), previous_(Application) {
    if (!QCoreApplication::instance())
        ownQtApplication_ = std::make_unique<QApplication>(noArgumentCount, noArguments);
    Application = this;
    // Boxes and other windows without an icon of their own show the program's.
    icon_.OnChange = [this](TObject*) {
        const QImage image = IconImage(icon_.Handle());
        QApplication::setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    };
    // Failures in window procedures, which Qt calls, end in the error box too.
    InstallFailureHandler(ReportFailure);
}

TApplication::~TApplication() {
    // The forms go first, while they can still reach this application.
    DestroyComponents();
    Application = previous_;
    if (!Application)
        InstallFailureHandler({});
}

void TApplication::SetDesktopIdentity(const std::string& name, const std::string& desktopFileName) {
    // Only the name is set, not a separate display name: Qt would append a
    // display name to every window title the window system shows, and box
    // titles are exact. The display name falls back on the name.
    QCoreApplication::setApplicationName(ToQString(name));
    QGuiApplication::setDesktopFileName(ToQString(desktopFileName));
}

std::string TApplication::ExeName() const {
    return ExecutablePath();
}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_)
        mainForm_ = form;
    NotifyLoaded(form);
    RunGuarded([form] { form->FormCreate(); });
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ != form)
        return;
    mainForm_ = nullptr;
    Terminate();
}

void TApplication::Run() {
    if (mainForm_)
        mainForm_->Show();
    if (!terminated_ && mainForm_) {
        // What start-up freed (the splash, the deciphered lessons, the font
        // configuration as it was read) goes back to the system rather than
        // sitting in the heap for the whole run.
        malloc_trim(0);
        QEventLoop loop;
        runLoop_ = &loop;
        loop.exec();
        runLoop_ = nullptr;
    }
    if (!helpFile_.empty())
        HelpCommand(HELP_QUIT, 0);
}

void TApplication::Terminate() {
    terminated_ = true;
    if (runLoop_)
        runLoop_->exit();
    // A modal loop waiting for events must wake up to see the flag.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ShowException(const std::exception& failure) {
    CurrentDialogService().messageBox(mtError, title_, ErrorBoxText(failure.what()), {mbOK});
}

bool TApplication::HelpCommand(WORD command, std::uintptr_t data) {
    return WinHelp(mainForm_ ? mainForm_->Handle() : nullptr, helpFile_, command, data);
}

bool TApplication::HelpContext(int context) {
    return HelpCommand(HELP_CONTEXT, std::uintptr_t(context));
}

// The kernel's link gives the path as stored; Qt's own decodes it into text,
// which loses bytes that are not UTF-8.
std::string ExecutablePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return path.string();
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && message.back() == '.')
        return message;
    return message + ".";
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}
