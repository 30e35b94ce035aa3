#pragma once
// The application object: title, help file, the forms it owns, the message
// loop, help requests and the error box for a failing event handler.

#include "platform/vcl/Forms.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QApplication;
class QEventLoop;

class TApplication : public TComponent {
  public:
    // Makes this the global Application until it is destroyed, and makes the
    // QApplication unless one exists. The program takes no command line, so
    // Qt gets fixed arguments and never sees options such as -style.
    TApplication();
    ~TApplication() override;

    // Names the program to the desktop: WM_CLASS and task bars use the name,
    // and the desktop entry of that file name ("<id>.desktop") gives the
    // windows their launcher and icon. Set before the first window shows.
    void SetDesktopIdentity(const std::string& name, const std::string& desktopFileName);

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(const std::string& helpFile) { helpFile_ = helpFile; }
    // Full path of the running executable (ExecutablePath).
    std::string ExeName() const;
    TIcon* Icon() { return &icon_; }
    TForm* MainForm() const { return mainForm_; }

    // Creates a form owned by the application and stores it in ref; the
    // first form made this way becomes the main form. The form's FormCreate
    // runs last; a failure there is shown in the error box and the form
    // stays.
    template <class T> void CreateForm(T*& ref) {
        T* form = new T(this);
        ref = form;
        FormCreated(form);
    }

    // Shows the main form and processes messages until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles every waiting event, then returns.
    void ProcessMessages();

    // The error box: stop icon, OK, the title, and the failure's message
    // ending in a full stop.
    void ShowException(const std::exception& failure);
    void HandleException(const std::exception& failure) { ShowException(failure); }

    // Help requests go to the help viewer (WinHelp) with the help file, on
    // behalf of the main form.
    bool HelpCommand(WORD command, std::uintptr_t data);
    bool HelpContext(int context);

  private:
    friend class TForm;
    void FormCreated(TForm* form);
    void FormDestroyed(TForm* form);

    TApplication* previous_ = nullptr;
    std::unique_ptr<QApplication> ownQtApplication_;
    QEventLoop* runLoop_ = nullptr;
    std::string title_;
    std::string helpFile_;
    TIcon icon_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

// The real location of the running executable, links followed, in the bytes
// the file system names it by; they need not be valid text of any encoding.
std::string ExecutablePath();

// The error box text: the message with a full stop added unless it has one.
std::string ErrorBoxText(const std::string& message);

// Runs a handler of the program; a failure goes to the error box instead of
// further up (the event loop must never see it).
void RunGuarded(const std::function<void()>& handler);
