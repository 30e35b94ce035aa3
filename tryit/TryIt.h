#pragma once
// The Try-it window: the learner edits an example and runs it beside the
// lesson. The program runs in a form of its own; errors mark their line and
// say, in the output pane, what to check. Each example's edit is kept.

#include "caption/zarnCap.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CodeEdit.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Memo.h"
#include "tryit/EditStore.h"
#include "tryit/ProgramForm.h"
#include "tryit/ProgramRunner.h"

#include <memory>
#include <set>
#include <string>

// The help topic of the window.
inline constexpr int TryItHelpContext = 90;

class TTryIt : public TForm {
  public:
    explicit TTryIt(TComponent* AOwner);
    ~TTryIt() override;

    TCodeEdit* Editor;
    TButton* RunButton;
    TButton* StopButton;
    TButton* StepButton;
    TButton* RestoreButton;
    TMemo* Output;
    TMemo* Variables;
    TZarnCaption* ZarnCaption1;
    TProgramForm* ProgramForm;

    // Shows the window with an example (empty for a program of one's own),
    // or with the learner's edit of it when one is kept; a running program
    // stops first.
    void OpenExample(const std::string& exampleCode);
    // Run (F5): compiles the editor's program and starts it, stopping one that
    // runs; problems are listed instead, and the first one's line is marked.
    // A paused program goes on at full speed instead.
    void RunProgram();
    // Step (F8), Step Over (Shift+F8), Step Out (Ctrl+Shift+F8): the first
    // step starts the program paused before its first line.
    void StepProgram(basic::Stepper::Mode mode);
    // F9, or a click in the line-number margin: sets or clears a breakpoint
    // on the line, or on the next line that can stop.
    void ToggleBreakpoint(int line);
    bool ProgramPaused() const { return runner_ && runner_->Paused(); }
    // Stop (Esc, Ctrl+Break): the program ends and its form closes.
    void StopProgram();
    // Back to the Lesson's Code: asks, then puts the example back.
    void RestoreExample();
    bool ProgramRunning() const { return runner_ != nullptr; }

    void WndProc(TMessage& message) override;

  private:
    void CreateControls();
    void FormKeyDown(WORD& key, TShiftState shift);
    void EditorChanged();
    void StartProgram(basic::Stepper::Mode first);
    void ProgramEnded(const basic::Outcome& outcome);
    void ShowPause(const PausedProgram& pause);
    void ShowBreakpoints();
    void EndProgram(const std::string& note);
    void ShowProblemAt(int line, int column);
    void PlaceProgramForm();

    EditStore store_;
    std::string example_;
    std::string key_;
    bool loading_ = false;
    bool toldUnsaved_ = false;
    std::set<int> breakpoints_;
    std::unique_ptr<ProgramRunner> runner_;
};

// The one Try-it window, made on first use.
extern TTryIt* TryIt;
void OpenTryIt(const std::string& exampleCode);
