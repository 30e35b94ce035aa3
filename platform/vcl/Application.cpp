#include "platform/vcl/Application.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/QtBridge.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

TApplication* Application = nullptr;

namespace {

// QApplication keeps a reference to argc, so it must outlive the object.
int NoArgumentCount = 1;
char ProgramName[] = "ostrel";
char* NoArguments[] = {ProgramName, nullptr};

void ReportFailure(const std::exception& failure) {
    if (Application)
        Application->HandleException(failure);
    else
        CurrentDialogService().messageBox(mtError, "", ErrorBoxText(failure.what()), {mbOK});
}

} // namespace

TApplication::TApplication() : TApplication(NoArgumentCount, NoArguments) {}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr), previous_(Application) {
    if (!QCoreApplication::instance())
        ownQtApplication_ = std::make_unique<QApplication>(argc, argv);
    Application = this;
}

TApplication::~TApplication() {
    // The forms go first, while they can still reach this application.
    DestroyComponents();
    Application = previous_;
}

std::string TApplication::ExeName() const {
    return FromQString(QCoreApplication::applicationFilePath());
}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_)
        mainForm_ = form;
    NotifyLoaded(form);
    RunGuarded([form] { form->FormCreate(); });
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Run() {
    if (mainForm_)
        mainForm_->Show();
    while (!terminated_ && mainForm_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!helpFile_.empty())
        HelpCommand(HELP_QUIT, 0);
}

void TApplication::Terminate() {
    terminated_ = true;
    // Wake a loop that is waiting for events so that it sees the flag.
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

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && message.back() == '.')
        return message;
    return message + ".";
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    } catch (...) {
        ReportFailure(Exception("Unknown failure"));
    }
}
