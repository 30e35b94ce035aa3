#pragma once
// The tutor window and its screen stepper. The stepper walks the lesson
// script line by line, filling the title, the lesson text and the example
// code until the lesson calls for a stop; Next and Previous (or the full-stop
// and comma keys) go on or back. Its reading state is unit-level: the index
// dialog starts a section with BeginSection, the demos read CodeId. A run
// shows what it reads through a TStepperOutput, which the window is.

#include "caption/zarnCap.h"
#include "course/Progress.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Scale.h"
#include "tutor/StepperOutput.h"

#include <string>

// The window is the stepper's output from the moment it is made until it is
// destroyed.
class TTutor : public TForm, public TStepperOutput, public course::ProgressWatcher {
  public:
    explicit TTutor(TComponent* AOwner);
    ~TTutor() override;

    TLabel* LabTitle;
    TBitBtn* BitBtnLeft;
    TBitBtn* BitBtnRight;
    TMemo* MemTut;
    TMemo* MemCode;
    TButton* Command1;
    TBitBtn* BitBtnExit;
    TBitBtn* BitBtnRun;
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* ReturntoIndexTab1;
    TMenuItem* TryItYourself1;
    TMenuItem* FindInCourse1;
    TMenuItem* StartAfresh1;
    TMenuItem* N1;
    TMenuItem* Exit1;
    TMenuItem* Help1;
    TMenuItem* Contents1;
    TMenuItem* About1;
    TScale* Scale1;
    TZarnCaption* ZarnCaption1;
    // How many of the lesson's exercises are solved, below the lesson text.
    TLabel* ExerciseStatus;

    void FormCreate() override;
    // Previous and Next. The title flash and the code reveal let waiting
    // input in, so a click can arrive in the middle of a run: Previous, Next
    // and the step keys are then ignored; Run, Exit and the menu act.
    void BitBtnLeftClick(TObject* Sender);
    void BitBtnRightClick(TObject* Sender);
    void BitBtnRunClick(TObject* Sender);
    void BitBtnExitClick(TObject* Sender);
    void Command1Click(TObject* Sender);
    // The keys of all seven focusable controls: F5 runs the demo at any time;
    // full stop and comma step forward and back unless KeyLock is taken.
    void BitBtnLeftKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ReturntoIndexTab1Click(TObject* Sender);
    // F6 and File, Try It Yourself: the example of the code pane opens in the
    // Try-it window (an empty program when the pane is empty).
    void TryItYourself1Click(TObject* Sender);
    // Ends the process at once with exit code 0: no window is closed first
    // and nothing is written.
    void Exit1Click(TObject* Sender);
    // Ctrl+F and File, Find in the Course.
    void FindInCourse1Click(TObject* Sender);
    // File, Start the Course Afresh: asks, then forgets what was read and solved.
    void StartAfresh1Click(TObject* Sender);
    void Contents1Click(TObject* Sender);
    void About1Click(TObject* Sender);

    void SetTitleText(const std::string& text) override;
    void SetTitleColour(TColor colour) override;
    void ClearLessonText() override;
    void AddLessonLine(const std::string& line) override;
    void ClearCode() override;
    void AddCodeLine(const std::string& line) override;
    int AskSectionEnd(const std::string& question, TMsgDlgButtons buttons) override;
    void TurnIndexPage() override;
    std::string IndexPageName() const override;
    void SetWindowCaption(const std::string& caption) override;
    void ShowTutor() override;
    void CloseTutor() override;
    void PumpInput() override;
    void SectionReadToEnd(int section) override;

    void ProgressChanged() override;

  private:
    void ShowExerciseStatus();
    void CreateControls();
    void CreateMenu();
};

extern TTutor* Tutor;

// What the tutor asks of the lesson index, which sits above it: moving on at
// a section's end turns the index's page, and Next reads the section chosen
// there. The index dialog registers itself when it is made.
class TIndexPages {
  public:
    // Turns to the next page; on the last page the index stays where it is.
    virtual void TurnToNextPage() = 0;
    // The name of the page the index shows.
    virtual std::string ShownPageName() const = 0;
    // Opens a section (from 1) as its topic would, but at the given line,
    // where one of its screens begins: a place found in the course.
    virtual void OpenTopicAt(int section, int line) = 0;
    // The section (from 1) whose topic was clicked last, 0 before any.
    virtual int ChosenSection() const = 0;

  protected:
    TIndexPages() = default;
    ~TIndexPages() = default;
    TIndexPages(const TIndexPages&) = default;
    TIndexPages& operator=(const TIndexPages&) = default;
};

// The index the tutor works with, or nullptr for none.
void SetIndexPages(TIndexPages* pages);
TIndexPages* IndexPages();

// Starts reading a section at its title line: the history holds just that
// line, both stops are armed again and no demo is chosen yet. A run
// interrupted by this (a topic clicked during a title flash) stops where it
// is and leaves the new reading alone.
void StartReadingAt(int line);

// One run of the stepper from CurrentLine until the next stop.
void ShowScreen();

// Opens a section for reading, as a topic click in the index asks: the
// caption names the index page shown, the reading starts at the section's
// first line, both panes are emptied, the window shows and the first screen
// runs.
void BeginSection(int firstLine);

// Next: runs the stepper on, unless the reading stands on the first line of
// the section chosen in the index.
void StepForward();

// Previous: goes back two entries of the history (one when only two are
// kept, none when one is) and runs the stepper from there.
void StepBack();

// Whether a code header lies just before line, with nothing but titles,
// breaks, pauses, section ends and short lines between. Line 0 is examined
// only when the scan starts there; below 0 nothing is.
bool CodeHeaderBefore(int line);

// The reading state, for the index dialog, the demos and tests.
int CurrentLine();
int HistoryTop();
// History entry n, from 1 (the oldest kept) to HistoryTop.
int ScreenHistoryAt(int n);
bool StopAtCode();
bool StopAtEnd();
bool KeyLock();
const std::string& CodeId();
// The exercise whose start was revealed last ("~cExercise NAME 00"), empty
// after any other code block and when a section is opened.
const std::string& CodeExercise();
// Whether a run of the stepper is in progress (nested input is being handled
// inside it).
bool StepRunning();

// How many screen starts the history keeps. A push beyond that drops the
// oldest entry, so Previous keeps working near the present.
inline constexpr int ScreenHistorySize = 100;
