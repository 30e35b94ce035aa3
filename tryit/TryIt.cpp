#include "tryit/TryIt.h"

#include "basic/Compiler.h"
#include "basic/Editing.h"
#include "basic/Stepper.h"
#include "caption/WindowCaption.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MakeControl.h"
#include "tryit/ErrorAdvice.h"

TTryIt* TryIt = nullptr;

namespace {

constexpr int WindowWidth = 600;
constexpr int WindowHeight = 440;
// A program of the learner's own, opened where there is no example.
const std::string OwnProgramKey = "own-program";

} // namespace

TTryIt::TTryIt(TComponent* AOwner) : TForm(AOwner), store_(EditStore::DefaultDirectory()) {
    SetName("TryIt");
    SetCaption("Try It Yourself");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetColor(clBtnFace);
    SetFont(*Font(), "Arial", 11, {}, clWindowText);
    Icon()->Assign(*Application->Icon());
    SetHelpContext(TryItHelpContext);
    SetKeyPreview(true);
    SetClientWidth(WindowWidth);
    SetClientHeight(WindowHeight);
    CreateControls();
    ProgramForm = new TProgramForm(this);
    ProgramForm->OnCommand1Click = [this] {
        if (runner_)
            runner_->Click();
    };
    ProgramForm->OnCloseRequest = [this] { StopProgram(); };
    OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) { FormKeyDown(key, shift); };
    ZarnCaption1 = MakeWindowCaption(*this);
}

TTryIt::~TTryIt() {
    runner_.reset();
    if (TryIt == this)
        TryIt = nullptr;
}

void TTryIt::CreateControls() {
    RunButton = MakeControl<TButton>(this, this, "RunButton", 6, 6, 90, 25);
    RunButton->SetCaption("&Run (F5)");
    RunButton->SetHint("Run the program");
    RunButton->OnClick = [this](TObject*) { RunProgram(); };

    StopButton = MakeControl<TButton>(this, this, "StopButton", 102, 6, 90, 25);
    StopButton->SetCaption("&Stop (Esc)");
    StopButton->SetHint("Stop the program");
    StopButton->SetEnabled(false);
    StopButton->OnClick = [this](TObject*) { StopProgram(); };

    StepButton = MakeControl<TButton>(this, this, "StepButton", 198, 6, 90, 25);
    StepButton->SetCaption("S&tep (F8)");
    StepButton->SetHint("Run one line of the program");
    StepButton->OnClick = [this](TObject*) { StepProgram(basic::Stepper::Mode::StepInto); };

    RestoreButton = MakeControl<TButton>(this, this, "RestoreButton", 404, 6, 190, 25);
    RestoreButton->SetCaption("&Back to the Lesson's Code");
    RestoreButton->SetHint("Put the lesson's example back in the editor");
    RestoreButton->OnClick = [this](TObject*) { RestoreExample(); };

    Editor = MakeControl<TCodeEdit>(this, this, "Editor", 6, 37, WindowWidth - 12, 270);
    Editor->SetKeywords(basic::LanguageWords());
    Editor->OpensBlock = [](const std::string& line) { return basic::OpensBlock(line); };
    Editor->ClosesBlock = [](const std::string& line) { return basic::ClosesBlock(line); };
    Editor->SitsInsideOpener = [](const std::string& line) { return basic::SitsInsideOpener(line); };
    Editor->MatchingOpener = [](const std::vector<std::string>& lines, int line) {
        return basic::MatchingOpener(lines, line);
    };
    Editor->SetAccessibleName("Program");
    Editor->SetHint("Your program: change it and press F5 to run it");
    Editor->OnChange = [this](TObject*) { EditorChanged(); };
    Editor->OnMarginClick = [this](int line) { ToggleBreakpoint(line); };

    Output = MakeControl<TMemo>(this, this, "Output", 6, 313, 340, WindowHeight - 319);
    Output->SetReadOnly(true);
    Output->SetWordWrap(true);
    Output->SetScrollBars(ssVertical);
    Output->SetAccessibleName("Output");
    Output->SetHint("What Debug.Print writes, and what went wrong");

    Variables = MakeControl<TMemo>(this, this, "Variables", 352, 313, WindowWidth - 358, WindowHeight - 319);
    Variables->SetReadOnly(true);
    Variables->SetWordWrap(false);
    Variables->SetScrollBars(ssBoth);
    Variables->SetAccessibleName("Variables");
    Variables->SetHint("The variables of a paused program");

    Editor->SetTabOrder(0);
    RunButton->SetTabOrder(1);
    StopButton->SetTabOrder(2);
    StepButton->SetTabOrder(3);
    RestoreButton->SetTabOrder(4);
    Output->SetTabOrder(5);
    Variables->SetTabOrder(6);
    for (TControl* control : {static_cast<TControl*>(Editor), static_cast<TControl*>(RunButton),
                              static_cast<TControl*>(StopButton), static_cast<TControl*>(StepButton),
                              static_cast<TControl*>(RestoreButton), static_cast<TControl*>(Output),
                              static_cast<TControl*>(Variables)})
        control->SetHelpContext(TryItHelpContext);
}

void TTryIt::OpenExample(const std::string& exampleCode) {
    if (runner_)
        EndProgram("The program was stopped.");
    example_ = exampleCode;
    key_ = exampleCode.empty() ? OwnProgramKey : EditStore::KeyOf(exampleCode);
    loading_ = true;
    Editor->LoadCode(store_.Load(key_).value_or(exampleCode));
    loading_ = false;
    Editor->SetErrorLine(0);
    breakpoints_ = store_.LoadBreakpoints(key_);
    ShowBreakpoints();
    Output->Lines()->Clear();
    Variables->Lines()->Clear();
    RestoreButton->SetEnabled(!exampleCode.empty());
    if (!Visible()) {
        SetLeft(16);
        SetTop(40);
    }
    Show();
    BringToFront();
    Editor->SetFocus();
}

void TTryIt::EditorChanged() {
    if (loading_)
        return;
    Editor->SetErrorLine(0);
    // The breakpoints moved with their lines, or went with them.
    if (std::set<int> moved = Editor->Breakpoints(); moved != breakpoints_) {
        breakpoints_ = std::move(moved);
        store_.SaveBreakpoints(key_, breakpoints_);
    }
    if (!store_.Save(key_, Editor->Code()) && !toldUnsaved_) {
        toldUnsaved_ = true;
        Output->Lines()->Add("Your changes cannot be saved in " + store_.Directory().string() +
                             ", so they are kept only until Ostrel closes.");
    }
}

void TTryIt::RestoreExample() {
    if (example_.empty())
        return;
    if (MessageDlg("Put the lesson's code back in the editor? Your changes to it will be lost.", mtConfirmation,
                   {mbYes, mbNo}, 0) != mrYes)
        return;
    loading_ = true;
    Editor->SetCode(example_);
    loading_ = false;
    store_.Forget(key_);
    breakpoints_.clear();
    ShowBreakpoints();
    Editor->SetErrorLine(0);
    Editor->SetFocus();
}

void TTryIt::ShowProblemAt(int line, int column) {
    Editor->SetErrorLine(line);
    Editor->PutCaret(line, column);
    Editor->SetFocus();
}

void TTryIt::RunProgram() {
    if (ProgramPaused()) {
        // Running on, the program's variables change unseen: the pane empties.
        Editor->SetCurrentLine(0);
        Variables->Lines()->Clear();
        runner_->Resume(basic::Stepper::Mode::Run);
        return;
    }
    StartProgram(basic::Stepper::Mode::Run);
}

void TTryIt::StepProgram(basic::Stepper::Mode mode) {
    if (!runner_) {
        StartProgram(basic::Stepper::Mode::StepInto);
        return;
    }
    Editor->SetCurrentLine(0);
    runner_->Resume(mode);
}

void TTryIt::StartProgram(basic::Stepper::Mode first) {
    if (runner_)
        EndProgram("The program was stopped, to run it again.");
    Output->Lines()->Clear();
    Variables->Lines()->Clear();
    Editor->SetErrorLine(0);
    const basic::CompileResult compiled = basic::Compile(Editor->Code());
    if (!compiled.program) {
        for (const basic::Diagnostic& problem : compiled.problems) {
            std::string line = "Line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) +
                               ": " + problem.message + ".";
            if (const std::string advice = CompileAdvice(problem.message); !advice.empty())
                line += " " + advice;
            Output->Lines()->Add(line);
        }
        const basic::Diagnostic& first = compiled.problems.front();
        ShowProblemAt(first.line, first.column);
        return;
    }
    breakpoints_ = basic::PlaceBreakpoints(breakpoints_, *compiled.program);
    ShowBreakpoints();
    ProgramForm->Reset();
    PlaceProgramForm();
    ProgramForm->Show();
    StopButton->SetEnabled(true);
    ProgramRunner::Sinks sinks{[this](const std::string& line) { Output->Lines()->Add(line); },
                               [this](const basic::Outcome& outcome) { ProgramEnded(outcome); },
                               [this](const PausedProgram& pause) { ShowPause(pause); }};
    runner_ = std::make_unique<ProgramRunner>(compiled.program, *ProgramForm, std::move(sinks), first, breakpoints_);
}

void TTryIt::ToggleBreakpoint(int line) {
    int placed = line;
    if (const basic::CompileResult compiled = basic::Compile(Editor->Code()); compiled.program) {
        const std::set<int> lines = basic::PlaceBreakpoints({line}, *compiled.program);
        if (lines.empty())
            return;
        placed = *lines.begin();
    }
    if (!breakpoints_.erase(placed))
        breakpoints_.insert(placed);
    ShowBreakpoints();
    store_.SaveBreakpoints(key_, breakpoints_);
    if (runner_)
        runner_->SetBreakpoints(breakpoints_);
}

void TTryIt::ShowBreakpoints() {
    Editor->SetBreakpoints(breakpoints_);
}

// A paused program marks the line about to run and lists its variables, the
// ones that changed since the last pause with a star.
void TTryIt::ShowPause(const PausedProgram& pause) {
    Editor->SetCurrentLine(pause.line);
    Variables->Lines()->Clear();
    for (std::size_t i = 0; i < pause.variables.size(); ++i)
        Variables->Lines()->Add((pause.changed[i] ? "* " : "  ") + pause.variables[i]);
    if (!pause.callStack.empty()) {
        Variables->Lines()->Add("Running in:");
        for (const std::string& frame : pause.callStack)
            Variables->Lines()->Add("  " + frame);
    }
    if (pause.error) {
        std::string message = "Line " + std::to_string(pause.line) + ": " + pause.error->description + " (error " +
                              std::to_string(pause.error->number) + ").";
        if (const std::string advice = RunTimeAdvice(pause.error->number); !advice.empty())
            message += " " + advice;
        Output->Lines()->Add(message);
        Output->Lines()->Add("The program is paused on that line: look at its variables, then press F5 to end it.");
        Editor->SetErrorLine(pause.line);
    }
    Editor->SetFocus();
}

// The program's form sits to the right of the editor, or as far right as the
// screen allows.
void TTryIt::PlaceProgramForm() {
    const RECT bounds = BoundsRect();
    const int left = std::min(int(bounds.right) + 8, std::max(0, Screen->Width() - ProgramForm->Width()));
    ProgramForm->SetLeft(left);
    ProgramForm->SetTop(bounds.top);
}

void TTryIt::StopProgram() {
    if (runner_)
        EndProgram("The program was stopped.");
}

void TTryIt::EndProgram(const std::string& note) {
    runner_.reset();
    Editor->SetCurrentLine(0);
    StopButton->SetEnabled(false);
    ProgramForm->Hide();
    if (!note.empty())
        Output->Lines()->Add(note);
}

void TTryIt::ProgramEnded(const basic::Outcome& outcome) {
    switch (outcome.kind) {
    case basic::Outcome::Failed:
        // The error was told, and its line marked, at the pause before this.
        EndProgram("The program ended.");
        ShowProblemAt(outcome.line, 1);
        return;
    case basic::Outcome::Ended: EndProgram("The program reached End."); return;
    default: EndProgram("The program was stopped."); return;
    }
}

void TTryIt::FormKeyDown(WORD& key, TShiftState shift) {
    const bool ctrl = shift.Contains(ssCtrl);
    const bool withShift = shift.Contains(ssShift);
    if (key == VK_F5 && !ctrl) {
        RunProgram();
        key = 0;
    } else if (key == VK_F8) {
        StepProgram(ctrl && withShift ? basic::Stepper::Mode::StepOut
                    : withShift       ? basic::Stepper::Mode::StepOver
                                      : basic::Stepper::Mode::StepInto);
        key = 0;
    } else if (key == VK_F9 && !ctrl && !withShift) {
        ToggleBreakpoint(Editor->CaretLine());
        key = 0;
    } else if (key == VK_ESCAPE || key == VK_CANCEL || (key == VK_PAUSE && ctrl)) {
        StopProgram();
        key = 0;
    }
}

void TTryIt::WndProc(TMessage& message) {
    if (message.Msg == WM_CLOSE)
        StopProgram();
    TForm::WndProc(message);
}

void OpenTryIt(const std::string& exampleCode) {
    if (!TryIt)
        TryIt = new TTryIt(Application);
    TryIt->OpenExample(exampleCode);
}
