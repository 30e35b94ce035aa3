#pragma once
// The Try-it window: the learner edits an example, or a program of their own,
// and runs it beside the lesson. The program runs in a form of its own; errors
// mark their line and say, in the output pane, what to check. Each example's
// edit is kept as it is typed; programs of one's own are saved as files.

#include "caption/zarnCap.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CodeEdit.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Menus.h"
#include "tryit/EditStore.h"
#include "tryit/ProgramDocument.h"
#include "tryit/ProgramForm.h"
#include "tryit/ProgramRunner.h"
#include "tryit/TryItSettings.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The help topic of the window.
inline constexpr int TryItHelpContext = 90;

// Where the window goes the first time it opens: beside the lesson it was
// opened from, on the right half of the screen, or in the middle.
enum class TryItPlace { Centred, BesideLesson };
// The screen's area for the window, where the window system reports it short
// of a desktop's panel: a maximised lesson window's bounds are the truer one.
using TryItArea = std::optional<RECT>;

class TTryIt : public TForm {
  public:
    explicit TTryIt(TComponent* AOwner);
    ~TTryIt() override;

    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* New1;
    TMenuItem* Open1;
    TMenuItem* Save1;
    TMenuItem* SaveAs1;
    TMenuItem* Close1;
    TMenuItem* Program1;
    TMenuItem* View1;
    TMenuItem* Help1;
    TCodeEdit* Editor;
    TButton* RunButton;
    TButton* StopButton;
    TButton* StepButton;
    TButton* CheckButton;
    TButton* RestoreButton;
    TLabel* OutputHeading;
    TLabel* VariablesHeading;
    TMemo* Output;
    TMemo* Variables;
    TLabel* StatusLine;
    TZarnCaption* ZarnCaption1;
    TProgramForm* ProgramForm;

    // Shows the window with an example, or with the learner's edit of it when
    // one is kept; with no example (from the index), the learner's own program
    // as it was left. A running program stops first.
    // An example that is an exercise's start names the exercise, which
    // Check then runs the program against.
    void OpenExample(const std::string& exampleCode, TryItPlace place = TryItPlace::Centred,
                     const std::string& exerciseName = "", TryItArea area = std::nullopt);
    // File > New, Open and Save. A program with changes that would be lost
    // asks first; false when the learner cancelled or the file failed.
    void NewProgram();
    bool OpenProgramFile(const std::string& path);
    bool SaveProgram();
    bool SaveProgramAs();
    const ProgramDocument& Document() const { return document_; }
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
    // Stop (Esc, Ctrl+Break): the program ends at once, an open box of it
    // closes, and its form goes.
    void StopProgram();
    // Back to the Lesson's Code: asks, then puts the example back.
    void RestoreExample();
    bool ProgramRunning() const { return runner_ != nullptr; }
    // Check (F7): runs the editor's program against its exercise and says
    // in the output pane, case by case, what was right.
    void CheckExercise();
    const std::string& ExerciseName() const { return exercise_; }
    // Ctrl+plus (+1), Ctrl+minus (-1), Ctrl+0 (0, the first size) and Ctrl
    // with the wheel: the text of the editor and the panes together.
    void ZoomText(int step);
    int TextPointSize() const { return pointSize_; }

    bool CloseQuery() override;
    void WndProc(TMessage& message) override;

  private:
    void CreateMenu();
    void CreateControls();
    void LayOut();
    void PlaceWindow(bool besideLesson, TryItArea area);
    void ApplyPointSize();
    void SaveSettings();
    void FormKeyDown(WORD& key, TShiftState shift);
    // The keys that drive a program; true when key was one of them.
    bool RunKey(WORD key, TShiftState shift);
    void EditorChanged();
    void LoadDocument(ProgramDocument document, const std::string& text);
    bool AskToSaveChanges(bool forNewProgram = false);
    // Opens a program file without asking about the one it replaces.
    bool LoadProgramFile(const std::string& path);
    bool WriteProgram(const std::string& path);
    void ShowRecentFiles();
    void ShowCaption();
    void StartProgram(basic::Stepper::Mode first);
    void ProgramEnded(const basic::Outcome& outcome);
    void ShowPause(const PausedProgram& pause);
    void ShowBreakpoints();
    void EndProgram(const std::string& note, const std::string& status);
    void ShowProblemAt(int line, int column);
    void PlaceProgramForm();
    void SetStatus(const std::string& status);

    EditStore store_;
    TryItSettings settings_;
    ProgramDocument document_;
    bool loading_ = false;
    bool loaded_ = false;
    std::string status_;
    // Said once, and kept on the status line: edits cannot be kept on disk.
    std::string unsavedNotice_;
    int pointSize_ = 0;
    bool placed_ = false;
    bool programFormPlaced_ = false;
    std::set<int> breakpoints_;
    std::vector<TMenuItem*> recentItems_;
    std::unique_ptr<ProgramRunner> runner_;
    std::string exercise_;
};

// The one Try-it window, made on first use.
extern TTryIt* TryIt;
void OpenTryIt(const std::string& exampleCode, TryItPlace place = TryItPlace::Centred,
               const std::string& exerciseName = "", TryItArea area = std::nullopt);
// Opens a program file in the Try-it window, as File > Open does.
void OpenTryItFile(const std::string& path);
