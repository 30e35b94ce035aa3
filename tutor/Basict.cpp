#include "tutor/Basict.h"

#include "caption/WindowCaption.h"
#include "course/CourseExercises.h"
#include "demos/Demos.h"
#include "lessons/BTutor.h"
#include "lessons/LessonScript.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MakeControl.h"
#include "tryit/TryIt.h"
#include "tutor/AboutRequest.h"
#include "tutor/FindInCourse.h"

#include "content/glyphs/exit.xpm"
#include "content/glyphs/hand_left.xpm"
#include "content/glyphs/hand_right.xpm"
#include "content/glyphs/run.xpm"

#include <algorithm>
#include <array>
#include <cstdlib>

TTutor* Tutor = nullptr;

namespace {

TIndexPages* registeredIndexPages = nullptr;
TStepperOutput* installedOutput = nullptr;

TStepperOutput& Output() {
    return *installedOutput;
}

// The reading state. It lives for the whole run: the index dialog resets it
// when a section opens, the stepper moves it on, the demos read CodeId.
namespace reading {
int CurrentLine = 0;
// Entry n is ScreenHistory[n - 1]; HistoryTop entries are in use.
std::array<int, ScreenHistorySize> ScreenHistory{};
int HistoryTop = 1;
bool StopAtCode = true;
bool StopAtEnd = true;
bool KeyLock = false;
std::string CodeId;
std::string CodeExercise;
// The line the reading started at: a title met after it ends a section read.
int ReadFrom = 0;
} // namespace reading

using namespace reading;

// Set while a run of the stepper is under way. The title flash and the code
// reveal let waiting input in, so a click can arrive in the middle of a run;
// Previous and Next are then ignored rather than run nested on the same state.
bool RunInProgress = false;
// Counts the sections opened. A section opened from the index during a run
// takes the reading over, and the interrupted run must then leave it alone.
unsigned SectionOpenings = 0;

const std::string WindowCaption = "Zeror Uvidozuvuz";
const std::string MoveOnQuestion = "Section Completed.  Move to Next?";
const std::string ReturnQuestion = "Section Completed.  Return to Index?";

constexpr int FlashMilliseconds = 200;
constexpr int RevealMilliseconds = 300;

// Marks a run as under way for its lifetime. A run nested in another (a
// section opened during a flash) hands the mark back to the outer one.
class RunGuard {
  public:
    RunGuard() : outer_(RunInProgress) { RunInProgress = true; }
    ~RunGuard() { RunInProgress = outer_; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

  private:
    bool outer_;
};

// While a section is read, the window's caption names the index page it was
// opened from, or moved on to.
std::string PageCaption(const std::string& pageName) {
    return WindowCaption + " - " + pageName;
}

// ---- the script and the history -------------------------------------------

// Every read of the script goes through here: without a loaded script, or
// outside it, there is no line.
bool HasLine(int index) {
    const TStringList* script = LessonScript();
    return script && index >= 0 && index < script->Count();
}

const std::string& LineAt(int index) {
    return LessonScript()->Strings(index);
}

bool IsShownLine(enum LineKind kind) {
    return kind == lkText || kind == lkShort;
}

int TopEntry() {
    return ScreenHistory[std::size_t(HistoryTop - 1)];
}

void Push(int line) {
    if (HistoryTop == ScreenHistorySize)
        std::shift_left(ScreenHistory.begin(), ScreenHistory.end(), 1);
    else
        ++HistoryTop;
    ScreenHistory[std::size_t(HistoryTop - 1)] = line;
}

// ---- the pieces of a run ---------------------------------------------------

// What a run does once a line has been acted on.
enum class Outcome {
    Continue,  // advance the cursor and act on the next line
    StopAfter, // advance the cursor and end the run
    StopOn,    // leave the cursor on the line and end the run
    Stopped,   // the action has placed the cursor itself; end the run
    TakenOver, // a section opened meanwhile is being read now; touch nothing
};

// Handles the input waiting now, which may run a click or a menu command
// nested in the run. False when that opened a section.
bool LetInputIn() {
    const unsigned openings = SectionOpenings;
    Output().PumpInput();
    return openings == SectionOpenings;
}

// The title shows red, then yellow, for 200 ms each, and rests in navy.
// False when a section opened meanwhile has taken the reading over.
bool FlashTitle(const std::string& line) {
    Output().SetTitleText(line.substr(2));
    for (const TColor colour : {clRed, clYellow}) {
        Output().SetTitleColour(colour);
        if (!LetInputIn())
            return false;
        Delay(FlashMilliseconds);
    }
    Output().SetTitleColour(clNavy);
    return true;
}

// With the cursor on a code header: shows the block's code lines one every
// 300 ms and leaves the cursor on the block's closing line. False when a
// section opened meanwhile has taken the reading over.
bool RevealCode(const std::string& header) {
    if (!LetInputIn())
        return false;
    Output().ClearCode();
    CodeId = header.substr(header.size() - 2);
    CodeExercise = course::ExerciseOfCodeHeader(header);
    ++CurrentLine;
    while (HasLine(CurrentLine) && IsShownLine(LineKind(LineAt(CurrentLine)))) {
        Output().AddCodeLine(LineAt(CurrentLine));
        ++CurrentLine;
        Delay(RevealMilliseconds);
    }
    return true;
}

Outcome FlashTitleAndContinue(const std::string& line) {
    return FlashTitle(line) ? Outcome::Continue : Outcome::TakenOver;
}

Outcome ActOnTitle(const std::string& line) {
    if (CodeHeaderBefore(CurrentLine - 1)) {
        Output().ClearLessonText();
        Push(CurrentLine);
        return FlashTitleAndContinue(line);
    }
    if (TopEntry() == CurrentLine)
        return FlashTitleAndContinue(line);
    Push(CurrentLine);
    return Outcome::StopOn;
}

Outcome ActOnCodeHeader(const std::string& line) {
    if (StopAtCode) {
        StopAtCode = false;
        return Outcome::StopOn;
    }
    if (!RevealCode(line))
        return Outcome::TakenOver;
    StopAtCode = true;
    // The closing line is passed over; a block that ran to the end of the
    // script leaves the cursor there.
    return HasLine(CurrentLine) ? Outcome::StopAfter : Outcome::Stopped;
}

Outcome ActOnBreak() {
    StopAtCode = true;
    Push(CurrentLine + 1);
    if (CodeHeaderBefore(CurrentLine - 1)) {
        Output().ClearLessonText();
        return Outcome::Continue;
    }
    return Outcome::StopAfter;
}

// The index turns to its next page (on the last page it stays) and the line
// after the section end begins a new screen.
void MoveOn() {
    Output().TurnIndexPage();
    Output().SetWindowCaption(PageCaption(Output().IndexPageName()));
    Output().ClearLessonText();
    Push(CurrentLine + 1);
    StopAtCode = true;
}

Outcome AskToMoveOn() {
    switch (Output().AskSectionEnd(MoveOnQuestion, {mbYes, mbNo, mbCancel})) {
    case mrYes:
        MoveOn();
        return Outcome::Continue;
    case mrNo:
        Output().CloseTutor();
        return Outcome::StopOn;
    default:
        CurrentLine = TopEntry();
        return Outcome::Stopped;
    }
}

Outcome AskToReturn() {
    switch (Output().AskSectionEnd(ReturnQuestion, {mbYes, mbNo})) {
    case mrYes:
        Output().CloseTutor();
        return Outcome::StopOn;
    case mrNo:
        CurrentLine = TopEntry();
        return Outcome::Stopped;
    default:
        return Outcome::StopAfter;
    }
}

Outcome ActOnSectionEnd(const std::string& line) {
    if (StopAtEnd) {
        StopAtEnd = false;
        return Outcome::StopOn;
    }
    StopAtEnd = true;
    const bool onlyReturn = line.size() > 2 && line[2] == '!';
    return onlyReturn ? AskToReturn() : AskToMoveOn();
}

// The section (from 1) that holds a line, 0 before the first title.
int SectionAt(int line) {
    int section = 0;
    for (int k = 1; k <= MaxSections; ++k)
        if (SectionStarts(k) != 0 && SectionStarts(k) <= line)
            section = k;
    return section;
}

// A later title ends the section before it, and a page's section end its own.
void NoteSectionEnd(enum LineKind kind) {
    int section = 0;
    if (kind == lkTitle && CurrentLine > ReadFrom)
        section = SectionAt(CurrentLine - 1);
    else if (kind == lkSectionEnd)
        section = SectionAt(CurrentLine);
    if (section > 0)
        Output().SectionReadToEnd(section);
}

Outcome ActOnLine(const std::string& line) {
    NoteSectionEnd(LineKind(line));
    switch (LineKind(line)) {
    case lkTitle:
        return ActOnTitle(line);
    case lkCodeHeader:
        return ActOnCodeHeader(line);
    case lkBreak:
        return ActOnBreak();
    case lkPause:
        return Outcome::StopAfter;
    case lkSectionEnd:
        return ActOnSectionEnd(line);
    case lkText:
    case lkShort:
        break;
    }
    Output().AddLessonLine(line);
    return Outcome::Continue;
}

// The first line of the section opened from the index, or -1 when none has
// been opened.
int OpenedSectionStart() {
    const int section = IndexPages() ? IndexPages()->ChosenSection() : 0;
    if (section < 1 || section > MaxSections)
        return -1;
    return SectionStarts(section);
}

// ---- the window's layout ---------------------------------------------------

void Describe(TControl* control, const std::string& hint, int helpContext) {
    control->SetHint(hint);
    control->SetShowHint(true);
    control->SetHelpContext(helpContext);
}

// The lesson text and the example code: two read-only panes side by side
// below the buttons, in bold Arial, that Tab passes over.
struct PaneLook {
    const char* name;
    int left;
    int width;
    int helpContext;
    TColor colour;
    int fontHeight;
    bool wordWrap;
    int tabOrder;
    const char* accessibleName;
};

TMemo* MakePane(TTutor* tutor, const PaneLook& look) {
    auto* pane = MakeControl<TMemo>(tutor, tutor, look.name, look.left, 58, look.width, 320);
    pane->SetHelpContext(look.helpContext);
    pane->SetColor(look.colour);
    SetFont(*pane->Font(), "Arial", look.fontHeight, {fsBold}, clBlack);
    pane->SetReadOnly(true);
    pane->SetWordWrap(look.wordWrap);
    pane->SetTabOrder(look.tabOrder);
    pane->SetTabStop(false);
    pane->SetAccessibleName(look.accessibleName);
    return pane;
}

} // namespace

// ---- the stepper -----------------------------------------------------------

void SetIndexPages(TIndexPages* pages) {
    registeredIndexPages = pages;
}

TIndexPages* IndexPages() {
    return registeredIndexPages;
}

void SetStepperOutput(TStepperOutput* output) {
    installedOutput = output;
}

TStepperOutput* StepperOutput() {
    return installedOutput;
}

void StartReadingAt(int line) {
    ++SectionOpenings;
    reading::CurrentLine = line;
    reading::StopAtCode = true;
    reading::StopAtEnd = true;
    reading::CodeId.clear();
    reading::CodeExercise.clear();
    reading::ReadFrom = line;
    reading::HistoryTop = 1;
    reading::ScreenHistory[0] = line;
}

void ShowScreen() {
    const RunGuard run;
    if (TopEntry() == reading::CurrentLine)
        Output().ClearLessonText();
    while (HasLine(reading::CurrentLine)) {
        // A copy: the line outlives anything a nested command might do.
        const std::string line = LineAt(reading::CurrentLine);
        const Outcome outcome = ActOnLine(line);
        if (outcome == Outcome::TakenOver)
            return;
        if (outcome == Outcome::Continue || outcome == Outcome::StopAfter)
            ++reading::CurrentLine;
        if (outcome != Outcome::Continue)
            break;
    }
    reading::KeyLock = false;
}

void BeginSection(int firstLine) {
    TStepperOutput& output = Output();
    output.SetWindowCaption(PageCaption(output.IndexPageName()));
    StartReadingAt(firstLine);
    output.ClearLessonText();
    output.ClearCode();
    output.ShowTutor();
    ShowScreen();
}

void StepForward() {
    if (RunInProgress)
        return;
    if (reading::CurrentLine != OpenedSectionStart())
        ShowScreen();
}

void StepBack() {
    if (RunInProgress)
        return;
    if (reading::HistoryTop > 2)
        reading::HistoryTop -= 2;
    else if (reading::HistoryTop > 1)
        reading::HistoryTop -= 1;
    reading::CurrentLine = TopEntry();
    ShowScreen();
}

bool CodeHeaderBefore(int line) {
    if (line < 0)
        return false;
    for (;;) {
        if (!HasLine(line))
            return false;
        const enum LineKind kind = LineKind(LineAt(line));
        if (kind == lkCodeHeader)
            return true;
        if (kind == lkText)
            return false;
        if (--line < 1)
            return false;
    }
}

int CurrentLine() {
    return reading::CurrentLine;
}

int HistoryTop() {
    return reading::HistoryTop;
}

int ScreenHistoryAt(int n) {
    return reading::ScreenHistory.at(std::size_t(n - 1));
}

bool StopAtCode() {
    return reading::StopAtCode;
}

bool StopAtEnd() {
    return reading::StopAtEnd;
}

bool KeyLock() {
    return reading::KeyLock;
}

const std::string& CodeId() {
    return reading::CodeId;
}

const std::string& CodeExercise() {
    return reading::CodeExercise;
}

bool StepRunning() {
    return RunInProgress;
}

// ---- the window ------------------------------------------------------------

TTutor::TTutor(TComponent* AOwner) : TForm(AOwner) {
    SetName("Tutor");
    SetCaption(WindowCaption);
    SetBorderIcons({biSystemMenu, biMaximize});
    SetPosition(poScreenCenter);
    SetColor(clTeal);
    SetFont(*Font(), "Arial", 11, {}, clWindowText);
    Icon()->Assign(*Application->Icon());
    CreateMenu();
    SetClientWidth(634);
    SetClientHeight(423);
    CreateControls();
    SetWindowState(wsMaximized);
    // Laid out for a 640 x 480 screen; fitted to the screen in use once the
    // form is complete.
    Scale1 = new TScale(this);
    Scale1->SetName("Scale1");
    Scale1->SetActive(true);
    Scale1->SetX_ScreenWidth(640);
    Scale1->SetY_ScreenHeight(480);
    ZarnCaption1 = MakeWindowCaption(*this);
    SetStepperOutput(this);
    course::WatchProgress(this);
}

TTutor::~TTutor() {
    course::UnwatchProgress(this);
    if (StepperOutput() == this)
        SetStepperOutput(nullptr);
}

void TTutor::CreateControls() {
    LabTitle = MakeFixedLabel(this, this, "LabTitle", 6, 0, 609, 26);
    LabTitle->SetAlignment(taCenter);
    LabTitle->SetColor(clTeal);
    SetFont(*LabTitle->Font(), "Comic Sans MS", 17, {fsBold, fsUnderline}, clNavy);

    BitBtnLeft = MakeControl<TBitBtn>(this, this, "BitBtnLeft", 128, 32, 26, 20);
    Describe(BitBtnLeft, "Previous Screen", 85);
    BitBtnLeft->Glyph()->LoadFromXpm(hand_left_xpm);
    BitBtnLeft->SetTabOrder(6);
    BitBtnLeft->OnClick = [this](TObject* sender) { BitBtnLeftClick(sender); };

    BitBtnRight = MakeControl<TBitBtn>(this, this, "BitBtnRight", 154, 32, 26, 20);
    Describe(BitBtnRight, "Next", 87);
    BitBtnRight->Glyph()->LoadFromXpm(hand_right_xpm);
    BitBtnRight->SetTabOrder(0);
    BitBtnRight->OnClick = [this](TObject* sender) { BitBtnRightClick(sender); };

    MemTut = MakePane(this, {.name = "MemTut",
                             .left = 6,
                             .width = 296,
                             .helpContext = 83,
                             .colour = clAqua,
                             .fontHeight = 13,
                             .wordWrap = true,
                             .tabOrder = 3,
                             .accessibleName = "Lesson text"});
    MemCode = MakePane(this, {.name = "MemCode",
                              .left = 314,
                              .width = 308,
                              .helpContext = 86,
                              .colour = clWindow,
                              .fontHeight = 11,
                              .wordWrap = false,
                              .tabOrder = 4,
                              .accessibleName = "Example code"});
    MemCode->SetScrollBars(ssHorizontal);

    Command1 = MakeControl<TButton>(this, this, "Command1", 237, 384, 116, 33);
    Command1->SetCaption("Command1");
    Describe(Command1, "Dummy Button", 88);
    Command1->SetAccessibleDescription("The example program's own button: Run shows here what "
                                       "the program writes on it");
    Command1->SetTabOrder(5);
    Command1->OnClick = [this](TObject* sender) { Command1Click(sender); };

    BitBtnExit = MakeControl<TBitBtn>(this, this, "BitBtnExit", 550, 32, 52, 20);
    BitBtnExit->SetCaption("E&xit");
    Describe(BitBtnExit, "Exit Back to Tab Index", 84);
    BitBtnExit->Glyph()->LoadFromXpm(exit_xpm);
    BitBtnExit->SetTabOrder(2);
    BitBtnExit->OnClick = [this](TObject* sender) { BitBtnExitClick(sender); };

    BitBtnRun = MakeControl<TBitBtn>(this, this, "BitBtnRun", 454, 32, 52, 20);
    BitBtnRun->SetCaption("&Run");
    Describe(BitBtnRun, "Run Code", 89);
    BitBtnRun->Glyph()->LoadFromXpm(run_xpm);
    BitBtnRun->SetTabOrder(1);
    BitBtnRun->OnClick = [this](TObject* sender) { BitBtnRunClick(sender); };

    // Below the lesson text, left of Command1, where the layout has room.
    ExerciseStatus = MakeFixedLabel(this, this, "ExerciseStatus", 6, 392, 224, 17);
    ExerciseStatus->SetColor(clTeal);
    SetFont(*ExerciseStatus->Font(), "Arial", 13, {fsBold}, clWhite);
    ExerciseStatus->SetAccessibleName("Exercises of this lesson");

    const TKeyEvent keyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        BitBtnLeftKeyDown(sender, key, shift);
    };
    for (TWinControl* control :
         {static_cast<TWinControl*>(BitBtnLeft), static_cast<TWinControl*>(BitBtnRight),
          static_cast<TWinControl*>(MemTut), static_cast<TWinControl*>(MemCode),
          static_cast<TWinControl*>(Command1), static_cast<TWinControl*>(BitBtnExit),
          static_cast<TWinControl*>(BitBtnRun)})
        control->OnKeyDown = keyDown;
}

void TTutor::CreateMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem* bar = MainMenu1->Items();
    File1 = AddMenuItem(this, bar, "File1", "&File");
    ReturntoIndexTab1 = AddMenuItem(this, File1, "ReturntoIndexTab1", "&Return to Index Tab");
    TryItYourself1 = AddMenuItem(this, File1, "TryItYourself1", "&Try It Yourself\tF6");
    FindInCourse1 = AddMenuItem(this, File1, "FindInCourse1", "&Find in the Course...\tCtrl+F");
    StartAfresh1 = AddMenuItem(this, File1, "StartAfresh1", "&Start the Course Afresh...");
    N1 = AddMenuItem(this, File1, "N1", "-");
    Exit1 = AddMenuItem(this, File1, "Exit1", "E&xit Ostrel");
    Help1 = AddMenuItem(this, bar, "Help1", "&Help");
    Contents1 = AddMenuItem(this, Help1, "Contents1", "&Contents");
    About1 = AddMenuItem(this, Help1, "About1", "&About");
    ReturntoIndexTab1->OnClick = [this](TObject* sender) { ReturntoIndexTab1Click(sender); };
    TryItYourself1->OnClick = [this](TObject* sender) { TryItYourself1Click(sender); };
    FindInCourse1->OnClick = [this](TObject* sender) { FindInCourse1Click(sender); };
    StartAfresh1->OnClick = [this](TObject* sender) { StartAfresh1Click(sender); };
    Exit1->OnClick = [this](TObject* sender) { Exit1Click(sender); };
    Contents1->OnClick = [this](TObject* sender) { Contents1Click(sender); };
    About1->OnClick = [this](TObject* sender) { About1Click(sender); };
    SetMenu(MainMenu1);
}

void TTutor::FormCreate() {
    reading::StopAtCode = true;
    reading::StopAtEnd = true;
    reading::KeyLock = false;
}

void TTutor::BitBtnLeftClick(TObject*) {
    StepBack();
}

void TTutor::BitBtnRightClick(TObject*) {
    StepForward();
}

void TTutor::BitBtnRunClick(TObject*) {
    RunDemo(reading::CodeId, *Command1);
}

void TTutor::BitBtnExitClick(TObject*) {
    Close();
}

void TTutor::Command1Click(TObject*) {
    Command1->SetCaption("Command1");
}

void TTutor::BitBtnLeftKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
    if (Key == 'F' && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        FindInCourse1Click(Sender);
        return;
    }
    if (Key == VK_F5)
        BitBtnRunClick(Sender);
    if (Key == VK_F6)
        TryItYourself1Click(Sender);
    if (reading::KeyLock)
        return;
    if (Key == VK_OEM_PERIOD) {
        reading::KeyLock = true;
        BitBtnRightClick(Sender);
    } else if (Key == VK_OEM_COMMA) {
        reading::KeyLock = true;
        BitBtnLeftClick(Sender);
    }
}

void TTutor::ReturntoIndexTab1Click(TObject*) {
    Close();
}

void TTutor::TryItYourself1Click(TObject*) {
    std::string code;
    for (int i = 0; i < MemCode->Lines()->Count(); ++i)
        code += MemCode->Lines()->Strings(i) + "\n";
    // Maximised, the lesson fills the screen below any panel of the desktop.
    OpenTryIt(code, TryItPlace::BesideLesson, ::CodeExercise(),
              WindowState() == wsMaximized ? TryItArea(BoundsRect()) : std::nullopt);
}

void TTutor::Exit1Click(TObject*) {
    // A program of the learner's that is not saved yet may keep the run going.
    if (FormsAllowEnd())
        std::_Exit(0);
}

void TTutor::FindInCourse1Click(TObject*) {
    FindInCourse();
}

void TTutor::StartAfresh1Click(TObject*) {
    if (MessageDlg("Forget which lessons you have read and which exercises you have solved, and start the course "
                   "afresh?",
                   mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
        course::CourseProgress().Forget();
}

void TTutor::Contents1Click(TObject*) {
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TTutor::About1Click(TObject*) {
    ShowAboutBox();
}

// ---- the window as the stepper's output --------------------------------------

void TTutor::SetTitleText(const std::string& text) {
    LabTitle->SetCaption(text);
    ShowExerciseStatus();
}

void TTutor::SetTitleColour(TColor colour) {
    LabTitle->Font()->SetColor(colour);
}

void TTutor::ClearLessonText() {
    MemTut->Lines()->Clear();
}

void TTutor::AddLessonLine(const std::string& line) {
    MemTut->Lines()->Add(line);
}

void TTutor::ClearCode() {
    MemCode->Lines()->Clear();
}

void TTutor::AddCodeLine(const std::string& line) {
    MemCode->Lines()->Add(line);
}

int TTutor::AskSectionEnd(const std::string& question, TMsgDlgButtons buttons) {
    return MessageDlg(question, mtConfirmation, buttons, 0);
}

void TTutor::TurnIndexPage() {
    if (TIndexPages* index = IndexPages())
        index->TurnToNextPage();
}

std::string TTutor::IndexPageName() const {
    const TIndexPages* index = IndexPages();
    return index ? index->ShownPageName() : std::string();
}

void TTutor::SetWindowCaption(const std::string& caption) {
    SetCaption(caption);
}

void TTutor::ShowTutor() {
    Show();
}

void TTutor::CloseTutor() {
    Close();
}

void TTutor::PumpInput() {
    Application->ProcessMessages();
}

void TTutor::SectionReadToEnd(int section) {
    const TStringList* script = LessonScript();
    const int line = SectionStarts(section);
    if (script && line < script->Count())
        course::CourseProgress().MarkRead(script->Strings(line).substr(2));
}

void TTutor::ProgressChanged() {
    ShowExerciseStatus();
}

// "Exercises: 1 of 2 solved" for the lesson whose title is shown; nothing for
// a lesson without exercises.
void TTutor::ShowExerciseStatus() {
    const std::vector<const course::Exercise*> exercises = course::CourseExercises().OfLesson(LabTitle->Caption());
    const auto solved = std::count_if(exercises.begin(), exercises.end(), [](const course::Exercise* e) {
        return course::CourseProgress().IsSolved(e->name);
    });
    ExerciseStatus->SetCaption(exercises.empty() ? std::string()
                                                 : "Exercises: " + std::to_string(solved) + " of " +
                                                       std::to_string(exercises.size()) + " solved");
}
