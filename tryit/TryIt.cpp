/*
 * The Try It Yourself window: an editor for the learner's BASIC program beside an output pane, a
 * variables pane and a status line, with menus and buttons to open, save, run, step and check it.
 * OpenTryIt and OpenTryItFile create the one window on first use and hand it an example or a file,
 * which LoadDocument puts in the editor. Each edit then goes through EditorChanged into the edit
 * store and the caption. Run and Step compile the editor's code and start a ProgramRunner, whose
 * sinks report back through ShowPause and ProgramEnded. EndProgram is the one place the runner is
 * destroyed and the controls go back to their idle state; document_, breakpoints_, runner_ and the
 * loading_ flag are the state these paths share.
 */
#include "tryit/TryIt.h"

#include "tryit/ExerciseCheckText.h"

#include "basic/Compiler.h"
#include "basic/Editing.h"
#include "basic/Stepper.h"
#include "caption/WindowCaption.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MakeControl.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TextFiles.h"
#include "tryit/ErrorAdvice.h"
#include "tryit/TryItLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The single window: created by OpenTryIt or OpenTryItFile on first use, and set back to null by
// its own destructor.
TTryIt* TryIt = nullptr;

namespace {

// The window's first size, where the lesson leaves room for it beside the
// code pane.
constexpr int FirstClientWidth = 600;
// The label heights, which TryItLayoutFor also takes so that the panes fit around them.
constexpr int HeadingHeight = 18;
constexpr int StatusHeight = 20;
// Every point size is kept in this range: the saved one, the screen-based first one and each zoom
// step.
constexpr int SmallestPointSize = 6;
constexpr int LargestPointSize = 48;
// The text of the editor and panes starts about as large as the lesson's
// example code on the same screen: the lesson window is laid out for 640 x
// 480 and grows with the screen.
constexpr double DesignPointSize = 9.0;
// The Output and Variables panes take this font at pointSize_, while the editor is given only the
// size.
const std::string PaneFont = "Monospace";
// Both the Open and the Save As dialogs offer this filter.
const std::string ProgramFilter = "BASIC programs (*.bas);;All files (*)";
const std::string SettingsFileName = "ostrel.ini";

// Scales the design size by the smaller of the two screen ratios, and never below 1. For example,
// 1280 x 1024 gives min(2.0, 2.13) = 2.0 and 18 points; 800 x 600 gives 1.25, so 11.25 rounds to
// 11; a screen smaller than 640 x 480 stays at 9.
int FirstPointSize() {
    const double scale = std::min(Screen->Width() / 640.0, Screen->Height() / 480.0);
    return std::clamp(int(std::lround(DesignPointSize * std::max(1.0, scale))), SmallestPointSize,
                      LargestPointSize);
}

// A zoom step changes the size by a tenth, and by one point at least.
int ZoomedPointSize(int points, int step) {
    // For example, at 9 points 9/10 is 0, so the step is 1 and the size goes to 10; at 25 points
    // the step is 2, so the size goes to 27; from 48, a step up stays at 48.
    const int change = std::max(1, points / 10);
    return std::clamp(points + step * change, SmallestPointSize, LargestPointSize);
}

// A path as the File menu shows it: the home folder as ~.
std::string ShownPath(const std::string& path) {
    // With HOME unset the prefix is empty and the path is shown unchanged. An empty HOME would
    // give the prefix "/", which would match every absolute path, so that case is excluded too.
    const char* home = std::getenv("HOME");
    const std::string prefix = home ? std::string(home) + "/" : std::string();
    // For example, with HOME /home/me, /home/me/a.bas becomes ~/a.bas, while /home/meg/a.bas does
    // not match because the prefix ends in a slash.
    if (!prefix.empty() && prefix != "/" && path.rfind(prefix, 0) == 0)
        return "~/" + path.substr(prefix.size());
    return path;
}

// Accelerator marks in a menu caption are doubled so that a name shows as it is.
std::string MenuText(const std::string& text) {
    // For example, R&D.bas becomes R&&D.bas.
    std::string result;
    for (const char c : text) {
        if (c == '&')
            result += '&';
        result += c;
    }
    return result;
}

} // namespace

// The order of steps matters here. CreateMenu must come first, because its ShowRecentFiles needs
// File1 and Close1. ApplyPointSize and LayOut must follow CreateControls, because they size and
// place the editor and panes that it makes.
TTryIt::TTryIt(TComponent* AOwner)
    : TForm(AOwner), store_(EditStore::DefaultDirectory()), settings_(UserSettingsFile(SettingsFileName)) {
    SetName("TryIt");
    SetCaption("Try It Yourself");
    SetBorderStyle(bsSizeable);
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    SetColor(clBtnFace);
    SetFont(*Font(), "Arial", 11, {}, clWindowText);
    Icon()->Assign(*Application->Icon());
    SetHelpContext(TryItHelpContext);
    SetKeyPreview(true);
    CreateMenu();
    SetClientWidth(FirstClientWidth);
    // The window starts 80 pixels taller than its smallest allowed height.
    SetClientHeight(TryItMinClientHeight + 80);
    Constraints().MinWidth = TryItMinClientWidth;
    Constraints().MinHeight = TryItMinClientHeight;
    CreateControls();
    // A saved size of 0 or less means none was kept, so the size comes from the screen instead.
    pointSize_ = settings_.PointSize() > 0 ? std::clamp(settings_.PointSize(), SmallestPointSize, LargestPointSize)
                                           : FirstPointSize();
    ApplyPointSize();
    LayOut();
    OnResize = [this](TObject*) { LayOut(); };
    // The program's form is owned by this window. A click on Command1 reaches the program only
    // while a runner exists.
    ProgramForm = new TProgramForm(this);
    ProgramForm->OnCommand1Click = [this] {
        if (runner_)
            runner_->Click();
    };
    ProgramForm->OnCloseRequest = [this] { StopProgram(); };
    // The run keys work while the program's form has focus too, and a key that RunKey takes is
    // zeroed so that the form does nothing more with it.
    ProgramForm->OnRunKey = [this](TObject*, WORD& key, TShiftState shift) {
        if (RunKey(key, shift))
            key = 0;
    };
    // With KeyPreview set, this handler sees keys before the focused control does, so F5, F8 and
    // the Ctrl shortcuts work from the editor as well.
    OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) { FormKeyDown(key, shift); };
    ZarnCaption1 = MakeWindowCaption(*this);
    SetStatus("Ready: F5 runs the program, F8 runs it a line at a time");
}

// The runner is released first, so that its program has ended before the components this window
// owns are freed, among them the ProgramForm the runner holds a reference to.
TTryIt::~TTryIt() {
    // TryIt is cleared only when it points at this window.
    runner_.reset();
    if (TryIt == this)
        TryIt = nullptr;
}

// The text after a tab only shows the shortcut on the menu; RunKey and FormKeyDown are what act on
// those keys.
void TTryIt::CreateMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem* bar = MainMenu1->Items();
    File1 = AddMenuItem(this, bar, "File1", "&File");
    New1 = AddMenuItem(this, File1, "New1", "&New Program\tCtrl+N");
    Open1 = AddMenuItem(this, File1, "Open1", "&Open...\tCtrl+O");
    Save1 = AddMenuItem(this, File1, "Save1", "&Save\tCtrl+S");
    SaveAs1 = AddMenuItem(this, File1, "SaveAs1", "Save &As...\tCtrl+Shift+S");
    AddMenuItem(this, File1, "N1", "-");
    Close1 = AddMenuItem(this, File1, "Close1", "&Close Try It Yourself");
    New1->OnClick = [this](TObject*) { NewProgram(); };
    // Changes are asked about here, before the dialog opens, so the chosen file goes straight to
    // LoadProgramFile rather than through OpenProgramFile, which would ask again.
    Open1->OnClick = [this](TObject*) {
        if (!AskToSaveChanges())
            return;
        // The dialog starts in the open file's folder, and otherwise in the documents folder.
        const std::string directory = document_.kind() == ProgramDocument::Kind::File
                                          ? ExtractFilePath(document_.path())
                                          : DocumentsDirectory();
        // A cancelled dialog gives no path, and the current program stays as it is.
        if (const auto path = CurrentFileDialogService().openFileName({.title = "Open a Program",
                                                                        .directory = directory,
                                                                        .suggestedName = {},
                                                                        .filter = ProgramFilter,
                                                                        .defaultSuffix = {}}))
            LoadProgramFile(*path);
    };
    Save1->OnClick = [this](TObject*) { SaveProgram(); };
    SaveAs1->OnClick = [this](TObject*) { SaveProgramAs(); };
    Close1->OnClick = [this](TObject*) { Close(); };

    Program1 = AddMenuItem(this, bar, "Program1", "&Program");
    // Adds an item to the Program menu whose click calls the given action, which is moved into the
    // handler.
    const auto command = [this](const std::string& name, const std::string& caption, std::function<void()> action) {
        AddMenuItem(this, Program1, name, caption)->OnClick = [action = std::move(action)](TObject*) { action(); };
    };
    command("Run1", "&Run\tF5", [this] { RunProgram(); });
    command("Stop1", "S&top\tEsc", [this] { StopProgram(); });
    AddMenuItem(this, Program1, "N2", "-");
    command("Step1", "&Step\tF8", [this] { StepProgram(basic::Stepper::Mode::StepInto); });
    command("StepOver1", "Step &Over\tShift+F8", [this] { StepProgram(basic::Stepper::Mode::StepOver); });
    command("StepOut1", "Step O&ut\tCtrl+Shift+F8", [this] { StepProgram(basic::Stepper::Mode::StepOut); });
    // Toggles the breakpoint at the caret's line, the same as F9.
    command("Breakpoint1", "&Breakpoint\tF9", [this] { ToggleBreakpoint(Editor->CaretLine()); });
    AddMenuItem(this, Program1, "N3", "-");
    command("Check1", "&Check\tF7", [this] { CheckExercise(); });

    View1 = AddMenuItem(this, bar, "View1", "&View");
    // Steps of 1 and -1 change the size; 0 goes back to the screen-based size.
    AddMenuItem(this, View1, "ZoomIn1", "&Larger Text\tCtrl++")->OnClick = [this](TObject*) { ZoomText(1); };
    AddMenuItem(this, View1, "ZoomOut1", "&Smaller Text\tCtrl+-")->OnClick = [this](TObject*) { ZoomText(-1); };
    AddMenuItem(this, View1, "ZoomReset1", "&Normal Size\tCtrl+0")->OnClick = [this](TObject*) { ZoomText(0); };

    Help1 = AddMenuItem(this, bar, "Help1", "&Help");
    AddMenuItem(this, Help1, "HelpTopic1", "&Try It Yourself Help\tF1")->OnClick = [](TObject*) {
        Application->HelpContext(TryItHelpContext);
    };
    SetMenu(MainMenu1);
    // Called last, so that the recent files are inserted after the File menu's own items.
    ShowRecentFiles();
}

void TTryIt::CreateControls() {
    // The buttons get fixed left edges. LayOut later moves the Restore and Check buttons, and
    // gives every control whose size is 100 here its real bounds.
    RunButton = MakeControl<TButton>(this, this, "RunButton", 6, TryItButtonTop, TryItButtonWidth, TryItButtonHeight);
    RunButton->SetCaption("&Run (F5)");
    RunButton->SetHint("Run the program");
    RunButton->OnClick = [this](TObject*) { RunProgram(); };

    StopButton = MakeControl<TButton>(this, this, "StopButton", 102, TryItButtonTop, TryItButtonWidth,
                                      TryItButtonHeight);
    StopButton->SetCaption("&Stop (Esc)");
    StopButton->SetHint("Stop the program");
    // Stop is enabled only between StartProgram and EndProgram.
    StopButton->SetEnabled(false);
    StopButton->OnClick = [this](TObject*) { StopProgram(); };

    StepButton = MakeControl<TButton>(this, this, "StepButton", 198, TryItButtonTop, TryItButtonWidth,
                                      TryItButtonHeight);
    StepButton->SetCaption("S&tep (F8)");
    StepButton->SetHint("Run one line of the program");
    StepButton->OnClick = [this](TObject*) { StepProgram(basic::Stepper::Mode::StepInto); };

    CheckButton = MakeControl<TButton>(this, this, "CheckButton", 294, TryItButtonTop, TryItButtonWidth,
                                       TryItButtonHeight);
    CheckButton->SetCaption("&Check (F7)");
    CheckButton->SetHint("Check the program against the lesson's exercise");
    CheckButton->OnClick = [this](TObject*) { CheckExercise(); };

    RestoreButton = MakeControl<TButton>(this, this, "RestoreButton", 404, TryItButtonTop, TryItRightButtonWidth,
                                         TryItButtonHeight);
    RestoreButton->SetCaption("&Back to the Lesson's Code");
    RestoreButton->SetHint("Put the lesson's example back in the editor");
    RestoreButton->OnClick = [this](TObject*) { RestoreExample(); };

    // The editor asks the language's own rules which lines open or close a block and where an
    // opener is matched.
    Editor = MakeControl<TCodeEdit>(this, this, "Editor", 6, 37, 100, 100);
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
    // A click in the margin toggles a breakpoint on that line, the same as F9.
    Editor->OnMarginClick = [this](int line) { ToggleBreakpoint(line); };

    OutputHeading = MakeControl<TLabel>(this, this, "OutputHeading", 6, 0, 100, HeadingHeight);
    OutputHeading->SetCaption("Output");
    OutputHeading->SetAccessibleName("Output heading");
    SetFont(*OutputHeading->Font(), "Arial", 12, {fsBold}, clWindowText);
    Output = MakeControl<TMemo>(this, this, "Output", 6, 0, 100, 100);
    Output->SetReadOnly(true);
    Output->SetWordWrap(true);
    Output->SetScrollBars(ssVertical);
    Output->SetAccessibleName("Output");
    Output->SetHint("What Debug.Print writes, and what went wrong");

    VariablesHeading = MakeControl<TLabel>(this, this, "VariablesHeading", 6, 0, 100, HeadingHeight);
    VariablesHeading->SetCaption("Variables");
    VariablesHeading->SetAccessibleName("Variables heading");
    SetFont(*VariablesHeading->Font(), "Arial", 12, {fsBold}, clWindowText);
    Variables = MakeControl<TMemo>(this, this, "Variables", 6, 0, 100, 100);
    Variables->SetReadOnly(true);
    Variables->SetWordWrap(false);
    Variables->SetScrollBars(ssBoth);
    Variables->SetAccessibleName("Variables");
    Variables->SetHint("The variables of a paused program");

    StatusLine = MakeControl<TLabel>(this, this, "StatusLine", 6, 0, 100, StatusHeight);
    StatusLine->SetAccessibleName("Status");
    SetFont(*StatusLine->Font(), "Arial", 12, {}, clWindowText);

    // Tab goes from the editor across the buttons, then to the two panes.
    Editor->SetTabOrder(0);
    RunButton->SetTabOrder(1);
    StopButton->SetTabOrder(2);
    StepButton->SetTabOrder(3);
    CheckButton->SetTabOrder(4);
    RestoreButton->SetTabOrder(5);
    Output->SetTabOrder(6);
    Variables->SetTabOrder(7);
    for (TControl* control : {static_cast<TControl*>(Editor), static_cast<TControl*>(RunButton),
                              static_cast<TControl*>(StopButton), static_cast<TControl*>(StepButton),
                              static_cast<TControl*>(CheckButton),
                              static_cast<TControl*>(RestoreButton), static_cast<TControl*>(Output),
                              static_cast<TControl*>(Variables)})
        control->SetHelpContext(TryItHelpContext);
    // Zooming from any of the three goes through ZoomText, so they keep one size.
    Editor->OnZoom = [this](int step) { ZoomText(step); };
    Output->OnZoom = [this](int step) { ZoomText(step); };
    Variables->OnZoom = [this](int step) { ZoomText(step); };
}

void TTryIt::LayOut() {
    // Every rectangle is derived from the current client size, so this runs after construction and
    // again on each resize.
    const TryItLayout layout = TryItLayoutFor(ClientWidth(), ClientHeight(), HeadingHeight, StatusHeight);
    const auto place = [](TControl* control, const RECT& rect) {
        control->SetBounds(rect.left, rect.top, rect.width(), rect.height());
    };
    // Only the left edge of the Restore button moves; its top and size stay as CreateControls set
    // them.
    RestoreButton->SetLeft(layout.rightButtonLeft);
    place(Editor, layout.editor);
    place(OutputHeading, layout.outputHeading);
    place(Output, layout.output);
    place(VariablesHeading, layout.variablesHeading);
    place(Variables, layout.variables);
    place(StatusLine, layout.status);
    place(CheckButton, layout.checkButton);
}

// The first time, the window takes the right half of the screen, beside the
// lesson's text, unless it remembers a place of the learner's choosing.
void TTryIt::PlaceWindow(bool besideLesson, TryItArea givenArea) {
    // Set first, so that later calls from OpenExample and LoadProgramFile leave the window where
    // it is.
    placed_ = true;
    const RECT area = givenArea.value_or(Screen->WorkAreaRect());
    // Saved bounds are fitted into the area. For example, with an area 1920 wide, a kept left of
    // 1800 and a width of 400, the left is clamped to 1520.
    if (const std::optional<RECT> kept = settings_.WindowBounds()) {
        // The width and height are capped at the area's own, which keeps each clamp's low bound at
        // or below its high bound.
        const int width = std::min(kept->width(), area.width());
        const int height = std::min(kept->height(), area.height());
        SetBounds(std::clamp(int(kept->left), int(area.left), int(area.right) - width),
                  std::clamp(int(kept->top), int(area.top), int(area.bottom) - height), width, height);
        // The normal bounds are set first, so that a maximised window restores to them.
        if (settings_.Maximised())
            SetWindowState(wsMaximized);
        return;
    }
    if (besideLesson) {
        // Takes the larger half of an odd width (1921 gives 961), and never less than the smallest
        // client width plus the frame.
        const int width = std::max(area.width() - area.width() / 2, TryItMinClientWidth + Width() - ClientWidth());
        SetBounds(area.right - width, area.top, width, area.height());
        return;
    }
    // Otherwise the window keeps its current size and is centred in the area.
    SetBounds(area.left + (area.width() - Width()) / 2, area.top + (area.height() - Height()) / 2, Width(),
              Height());
}

void TTryIt::ApplyPointSize() {
    // The editor is given only the size, while the panes also get the fixed-width font.
    Editor->SetPointSize(pointSize_);
    for (TMemo* pane : {Output, Variables}) {
        pane->Font()->SetName(PaneFont);
        pane->Font()->SetSize(pointSize_);
    }
}

void TTryIt::ZoomText(int step) {
    // A step of 0 returns to the screen-based size, not to the one the settings held.
    const int points = step == 0 ? FirstPointSize() : ZoomedPointSize(pointSize_, step);
    if (points == pointSize_)
        return;
    pointSize_ = points;
    ApplyPointSize();
    // Saved at once, so the next start opens at this size.
    settings_.SetPointSize(pointSize_);
    settings_.Save();
}

void TTryIt::SaveSettings() {
    // Nothing is recorded before the window has been placed or while it has no handle. The normal
    // position is kept even when the window is maximised, with the flag beside it, which
    // PlaceWindow reads back.
    if (placed_ && HandleAllocated()) {
        WINDOWPLACEMENT placement;
        if (GetWindowPlacement(Handle(), &placement))
            settings_.SetWindow(placement.rcNormalPosition, WindowState() == wsMaximized);
    }
    settings_.Save();
}

void TTryIt::OpenExample(const std::string& exampleCode, TryItPlace place, const std::string& exerciseName,
                         TryItArea area) {
    // From the index, a program file or a program of one's own that is open
    // stays; an example gives way to the learner's own program.
    const bool replace = !exampleCode.empty() || !loaded_ || document_.kind() == ProgramDocument::Kind::Example;
    // If the learner cancels the question about saving, the current program stays, but the window
    // is still shown below.
    if (replace && AskToSaveChanges()) {
        if (!placed_)
            PlaceWindow(place == TryItPlace::BesideLesson, area);
        ProgramDocument document =
            exampleCode.empty() ? ProgramDocument::Unsaved() : ProgramDocument::ForExample(exampleCode);
        const std::string fresh = exampleCode.empty() ? ProgramDocument::NewProgramText : exampleCode;
        // The stored text of this document, from earlier edits, wins over the example or the blank
        // program.
        const std::string kept = store_.Load(document.storeKey()).value_or(fresh);
        LoadDocument(std::move(document), kept);
        // The exercise changes only when the document is replaced, so Check keeps the one that
        // belongs to the program in the editor.
        exercise_ = exerciseName;
    }
    // These run in every case, so asking again brings the window forward even when nothing was
    // replaced.
    Show();
    BringToFront();
    Editor->SetFocus();
}

void TTryIt::NewProgram() {
    // Passes true, so the check is needsSaving rather than changedSince: it asks whenever the
    // learner's own program would be replaced.
    if (!AskToSaveChanges(true))
        return;
    LoadDocument(ProgramDocument::Unsaved(), ProgramDocument::NewProgramText);
    exercise_.clear();
    // The store gets the blank text at once, replacing any earlier unsaved program under the same
    // key.
    store_.Save(document_.storeKey(), ProgramDocument::NewProgramText);
    // The caret waits inside Form_Load, where a first program starts.
    Editor->PutCaret(4, 4);
    Editor->SetFocus();
}

bool TTryIt::OpenProgramFile(const std::string& path) {
    // False when the learner cancelled, the save failed, or the file could not be read.
    return AskToSaveChanges() && LoadProgramFile(path);
}

bool TTryIt::LoadProgramFile(const std::string& path) {
    std::string error;
    // Two failures are told apart: a read that failed, with the reader's error text, and bytes
    // that ProgramTextFromFile does not accept as text.
    const std::optional<std::string> bytes = ReadTextFile(path, error);
    const std::optional<std::string> text = bytes ? ProgramTextFromFile(*bytes) : std::nullopt;
    if (!text) {
        MessageDlg("Cannot open file " + path + "\n" + (bytes ? "It is not a text file." : error + "."), mtError,
                   {mbOK}, 0);
        // A file that cannot be opened leaves the recent list, so a missing file drops off the
        // menu.
        settings_.ForgetRecentFile(path);
        settings_.Save();
        ShowRecentFiles();
        return false;
    }
    if (!placed_)
        PlaceWindow(false, std::nullopt);
    LoadDocument(ProgramDocument::ForFile(path, *text), *text);
    exercise_.clear();
    settings_.AddRecentFile(path);
    settings_.Save();
    ShowRecentFiles();
    Show();
    BringToFront();
    Editor->SetFocus();
    return true;
}

bool TTryIt::SaveProgram() {
    // Examples and unsaved programs have no path, so they go through Save As.
    if (document_.kind() != ProgramDocument::Kind::File)
        return SaveProgramAs();
    return WriteProgram(document_.path());
}

bool TTryIt::SaveProgramAs() {
    const bool isFile = document_.kind() == ProgramDocument::Kind::File;
    // Suggests the file's own name and folder for a file, and otherwise program.bas in the
    // documents folder; a cancelled dialog returns false.
    const std::optional<std::string> path = CurrentFileDialogService().saveFileName(
        {.title = "Save the Program As",
         .directory = isFile ? ExtractFilePath(document_.path()) : DocumentsDirectory(),
         .suggestedName = isFile ? document_.fileName() : "program.bas",
         .filter = ProgramFilter,
         .defaultSuffix = "bas"});
    return path && WriteProgram(*path);
}

bool TTryIt::WriteProgram(const std::string& path) {
    // The code is read once, so the text written and the text the document records as saved are
    // the same.
    const std::string code = Editor->Code();
    if (const TextFileResult written = WriteTextFileWhole(path, ProgramTextForFile(code)); !written.ok) {
        MessageDlg("Cannot create file " + path + "\n" + written.error + ".", mtError, {mbOK}, 0);
        return false;
    }
    // Reached only after a full write; a failed write leaves the document as it was, still counted
    // as changed.
    document_.savedAs(path, code);
    settings_.AddRecentFile(path);
    settings_.Save();
    ShowRecentFiles();
    ShowCaption();
    SetStatus("Saved as " + path);
    return true;
}

// A program file with changes that are not in it asks whether to save them
// first, and so does the learner's own program when a new one would replace
// it: true to go on, false when the learner cancelled or the save failed.
bool TTryIt::AskToSaveChanges(bool forNewProgram) {
    // Returns true without asking when nothing would be lost.
    const std::string code = Editor->Code();
    if (!(forNewProgram ? document_.needsSaving(code) : document_.changedSince(code)))
        return true;
    const std::string name =
        document_.kind() == ProgramDocument::Kind::File ? document_.fileName() : "your new program";
    // Closing the dialog counts as Cancel, through the default case.
    switch (MessageDlg("Save the changes to " + name + " first?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    // The result is the save's own, so a cancelled Save As or a failed write stops the caller too.
    case mrYes: return SaveProgram();
    case mrNo: return true;
    default: return false;
    }
}

void TTryIt::LoadDocument(ProgramDocument document, const std::string& text) {
    // The running program was compiled from the old text, so it ends before the editor changes.
    if (runner_)
        EndProgram("The program was stopped.", "Stopped");
    document_ = std::move(document);
    loaded_ = true;
    // loading_ makes EditorChanged ignore the change events LoadCode raises; otherwise the loaded
    // text would be saved to the store and the breakpoints read back from the editor before the
    // stored ones were restored.
    loading_ = true;
    Editor->LoadCode(text);
    loading_ = false;
    Editor->SetErrorLine(0);
    const std::string key = document_.storeKey();
    // A document with an empty store key has no saved breakpoints.
    breakpoints_ = key.empty() ? std::set<int>() : store_.LoadBreakpoints(key);
    ShowBreakpoints();
    Output->Lines()->Clear();
    Variables->Lines()->Clear();
    // Only an example has lesson code to go back to.
    RestoreButton->SetEnabled(document_.kind() == ProgramDocument::Kind::Example);
    ShowCaption();
}

void TTryIt::ShowRecentFiles() {
    // The entries from the last call are deleted before the list is rebuilt, so the menu never
    // shows a path twice.
    for (TMenuItem* item : recentItems_)
        delete item;
    recentItems_.clear();
    const std::vector<std::string> paths = settings_.RecentFiles();
    int number = 0;
    for (const std::string& path : paths) {
        ++number;
        // The number after & makes its digit the item's accelerator, and MenuText keeps any & in
        // the path visible.
        TMenuItem* item = AddMenuItem(this, File1, "Recent" + std::to_string(number),
                                      "&" + std::to_string(number) + " " + MenuText(ShownPath(path)));
        // Each item keeps its own copy of the path, and OpenProgramFile asks about unsaved changes
        // before it loads.
        item->OnClick = [this, path](TObject*) { OpenProgramFile(path); };
        recentItems_.push_back(item);
    }
    // The separator is added only when there are entries, and it is deleted with them next time.
    if (!paths.empty())
        recentItems_.push_back(AddMenuItem(this, File1, "N3", "-"));
    // The recent programs come before Close.
    File1->Add(Close1);
}

void TTryIt::ShowCaption() {
    // Only a file document shows its name and whether it is saved; examples and new programs keep
    // the plain title.
    std::string caption = "Try It Yourself";
    if (document_.kind() == ProgramDocument::Kind::File) {
        caption += " - " + document_.fileName();
        if (document_.changedSince(Editor->Code()))
            caption += " (not saved)";
    }
    // Called on every edit, so the caption is set only when its text differs.
    if (caption != Caption())
        SetCaption(caption);
}

void TTryIt::EditorChanged() {
    // Changes made by LoadDocument and RestoreExample themselves are skipped.
    if (loading_)
        return;
    // Any edit clears the line marked by the last error.
    Editor->SetErrorLine(0);
    const std::string key = document_.storeKey();
    // The breakpoints moved with their lines, or went with them.
    if (std::set<int> moved = Editor->Breakpoints(); moved != breakpoints_) {
        breakpoints_ = std::move(moved);
        if (!key.empty())
            store_.SaveBreakpoints(key, breakpoints_);
    }
    ShowCaption();
    if (key.empty())
        return;
    // Every edit is written to the store. The first failed write sets the notice once, and it then
    // stays.
    if (!store_.Save(key, Editor->Code()) && unsavedNotice_.empty()) {
        unsavedNotice_ = "Changes are kept only until Ostrel closes: " + store_.Directory().string() +
                         " cannot be written.";
        // Sets the current status again, so the notice appears after it at once.
        SetStatus(status_);
    }
}

void TTryIt::RestoreExample() {
    // Only an example has code to restore, and the learner must confirm first.
    if (document_.kind() != ProgramDocument::Kind::Example)
        return;
    if (MessageDlg("Put the lesson's code back in the editor? Your changes to it will be lost.", mtConfirmation,
                   {mbYes, mbNo}, 0) != mrYes)
        return;
    // Guarded by loading_, so the example is not written to the store; instead the stored copy is
    // forgotten, and the example is what comes back next time.
    loading_ = true;
    Editor->SetCode(document_.example());
    loading_ = false;
    store_.Forget(document_.storeKey());
    breakpoints_.clear();
    ShowBreakpoints();
    Editor->SetErrorLine(0);
    Editor->SetFocus();
}

void TTryIt::CheckExercise() {
    // A running program is stopped first, and the check's lines replace whatever the output pane
    // held.
    StopProgram();
    Editor->SetErrorLine(0);
    // The check works on the editor's current text and on the exercise set by OpenExample, which
    // is cleared for new programs and files.
    const std::vector<std::string> lines = CheckAgainstExercise(exercise_, Editor->Code());
    Output->Lines()->Clear();
    for (const std::string& line : lines)
        Output->Lines()->Add(line);
    SetStatus("Checked");
}

void TTryIt::SetStatus(const std::string& status) {
    // The plain status is kept apart, so that SetStatus(status_) can add the unsaved notice later.
    // For example: "Saved as ~/a.bas   Changes are kept only until Ostrel closes: ...".
    status_ = status;
    StatusLine->SetCaption(unsavedNotice_.empty() ? status_ : status_ + "   " + unsavedNotice_);
}

void TTryIt::ShowProblemAt(int line, int column) {
    // Marks the line, puts the caret at the column and focuses the editor, so typing starts at the
    // mistake.
    Editor->SetErrorLine(line);
    Editor->PutCaret(line, column);
    Editor->SetFocus();
}

void TTryIt::RunProgram() {
    // A paused program runs on; any other state starts afresh, and StartProgram ends a program
    // that is already running.
    if (ProgramPaused()) {
        // Running on, the program's variables change unseen: the pane empties.
        Editor->SetCurrentLine(0);
        Variables->Lines()->Clear();
        SetStatus("Running: Esc stops the program");
        // The pane stays empty until the next pause fills it again.
        runner_->Resume(basic::Stepper::Mode::Run);
        return;
    }
    // Reached also while a program runs but is not paused, which restarts it.
    StartProgram(basic::Stepper::Mode::Run);
}

void TTryIt::StepProgram(basic::Stepper::Mode mode) {
    // Without a runner, the program starts paused before its first line, whatever step mode was
    // asked for.
    if (!runner_) {
        StartProgram(basic::Stepper::Mode::StepInto);
        return;
    }
    // The current-line mark goes until the next pause sets it again; while the program runs, the
    // step pauses it at the next line it runs.
    Editor->SetCurrentLine(0);
    runner_->Resume(mode);
}

void TTryIt::StartProgram(basic::Stepper::Mode first) {
    if (runner_)
        EndProgram("The program was stopped, to run it again.", "Stopped");
    Output->Lines()->Clear();
    Variables->Lines()->Clear();
    Editor->SetErrorLine(0);
    // Each run compiles the editor's present text, not an earlier one.
    const basic::CompileResult compiled = basic::CompileOnOwnStack(Editor->Code());
    if (!compiled.program) {
        for (const basic::Diagnostic& problem : compiled.problems)
            Output->Lines()->Add(ProblemLine(problem));
        // When there is no program, the first problem is taken to exist; that one is marked and
        // named in the status.
        const basic::Diagnostic& first = compiled.problems.front();
        ShowProblemAt(first.line, first.column);
        SetStatus("Not run: line " + std::to_string(first.line) + " has a mistake");
        return;
    }
    // Warnings are told, and the program runs all the same.
    for (const basic::Diagnostic& warning : compiled.warnings)
        Output->Lines()->Add(WarningLine(warning));
    // The breakpoints go through PlaceBreakpoints with the compiled program before they are shown
    // and handed to the runner, so the marks match the lines the runner is given.
    breakpoints_ = basic::PlaceBreakpoints(breakpoints_, *compiled.program);
    ShowBreakpoints();
    // The form is reset and shown before the runner starts, because the runner starts Form_Load at
    // once.
    ProgramForm->Reset();
    PlaceProgramForm();
    ProgramForm->Show();
    StopButton->SetEnabled(true);
    SetStatus("Running: Esc stops the program");
    // The runner calls these on the main thread: Debug.Print lines go to the output pane, a pause
    // to ShowPause, and the end to ProgramEnded.
    ProgramRunner::Sinks sinks{[this](const std::string& line) { Output->Lines()->Add(line); },
                               [this](const basic::Outcome& outcome) { ProgramEnded(outcome); },
                               [this](const PausedProgram& pause) { ShowPause(pause); }};
    // The runner gets its own copy of the breakpoints; later toggles reach it through
    // SetBreakpoints.
    runner_ = std::make_unique<ProgramRunner>(compiled.program, *ProgramForm, std::move(sinks), first, breakpoints_);
}

void TTryIt::ToggleBreakpoint(int line) {
    // If the code does not compile, the clicked line is used as it is.
    int placed = line;
    // If the code compiles, the breakpoint goes on the first line PlaceBreakpoints gives for the
    // clicked line; when it gives none, nothing changes.
    if (const basic::CompileResult compiled = basic::CompileOnOwnStack(Editor->Code()); compiled.program) {
        const std::set<int> lines = basic::PlaceBreakpoints({line}, *compiled.program);
        if (lines.empty())
            return;
        placed = *lines.begin();
    }
    // erase returns 0 when there was no breakpoint, so the line is added; otherwise the removal is
    // the toggle.
    if (!breakpoints_.erase(placed))
        breakpoints_.insert(placed);
    ShowBreakpoints();
    if (const std::string key = document_.storeKey(); !key.empty())
        store_.SaveBreakpoints(key, breakpoints_);
    // A running program sees the change at once.
    if (runner_)
        runner_->SetBreakpoints(breakpoints_);
}

void TTryIt::ShowBreakpoints() {
    Editor->SetBreakpoints(breakpoints_);
}

// A paused program marks the line about to run and lists its variables, the
// ones that changed since the last pause with a star.
void TTryIt::ShowPause(const PausedProgram& pause) {
    // changed is read by the same index as variables, one flag per name.
    Editor->SetCurrentLine(pause.line);
    Variables->Lines()->Clear();
    for (std::size_t i = 0; i < pause.variables.size(); ++i)
        Variables->Lines()->Add((pause.changed[i] ? "* " : "  ") + pause.variables[i]);
    if (!pause.callStack.empty()) {
        Variables->Lines()->Add("Running in:");
        for (const std::string& frame : pause.callStack)
            Variables->Lines()->Add("  " + frame);
    }
    const std::string where = "line " + std::to_string(pause.line);
    if (pause.error) {
        std::string message = "Line " + std::to_string(pause.line) + ": " + pause.error->description + " (error " +
                              std::to_string(pause.error->number) + ").";
        if (const std::string advice = RunTimeAdvice(pause.error->number, pause.error->cause); !advice.empty())
            message += " " + advice;
        Output->Lines()->Add(message);
        Output->Lines()->Add("The program is paused on that line: look at its variables, then press F5 to end it.");
        Editor->SetErrorLine(pause.line);
        SetStatus("Paused at " + where + " by an error: F5 ends the program");
    } else {
        SetStatus("Paused at " + where + ": F8 steps, F5 runs on, Esc stops");
    }
    Editor->SetFocus();
}

// The program's form goes beside the window where the screen has room: to
// its right, else to its left; else it overlaps the editor's right side. Once
// placed, it stays where the learner puts it.
void TTryIt::PlaceProgramForm() {
    // Placed only before the first run; after that the form stays wherever the learner moved it.
    if (programFormPlaced_)
        return;
    programFormPlaced_ = true;
    // For example, with the area 1920 wide and the window's right edge at 1500, a form 400 wide
    // goes to 1508. If the window's right edge is at 1600, it goes to the window's left at 960 - 8
    // - 400 = 552.
    const RECT area = Screen->WorkAreaRect();
    const RECT bounds = BoundsRect();
    const int width = ProgramForm->Width();
    int left = int(bounds.right) + 8;
    // With no room on either side, the form keeps to the area's right edge, but never past its
    // left edge.
    if (left + width > area.right)
        left = int(bounds.left) - 8 - width >= area.left ? int(bounds.left) - 8 - width
                                                         : std::max(int(area.left), int(area.right) - width);
    ProgramForm->SetLeft(left);
    // The top follows the window's top within the area; the max keeps the clamp valid for a form
    // taller than the area.
    ProgramForm->SetTop(std::clamp(int(bounds.top), int(area.top),
                                   std::max(int(area.top), int(area.bottom) - ProgramForm->Height())));
}

void TTryIt::StopProgram() {
    if (runner_)
        EndProgram("The program was stopped.", "Stopped");
}

void TTryIt::EndProgram(const std::string& note, const std::string& status) {
    // Destroying the runner ends the program and its timer. Everything after this shows the idle
    // state.
    runner_.reset();
    Editor->SetCurrentLine(0);
    StopButton->SetEnabled(false);
    ProgramForm->Hide();
    // An empty note adds nothing to the output.
    if (!note.empty())
        Output->Lines()->Add(note);
    SetStatus(status);
}

void TTryIt::ProgramEnded(const basic::Outcome& outcome) {
    // Each end goes through EndProgram, with a note and a status for how the program ended.
    switch (outcome.kind) {
    case basic::Outcome::Failed:
        // The error was told, and its line marked, at the pause before this.
        EndProgram("The program ended.", "Ended by an error on line " + std::to_string(outcome.line));
        // EndProgram cleared the current line, so the failing line is marked again, with the caret
        // at its start.
        ShowProblemAt(outcome.line, 1);
        return;
    case basic::Outcome::Ended: EndProgram("The program reached End.", "Ended"); return;
    // Any other outcome is treated as a stop.
    default: EndProgram("The program was stopped.", "Stopped"); return;
    }
}

bool TTryIt::RunKey(WORD key, TShiftState shift) {
    // Shared by this window and the program's form. The result tells the caller whether to zero
    // the key.
    const bool ctrl = shift.Contains(ssCtrl);
    const bool withShift = shift.Contains(ssShift);
    // F5 with Ctrl is left alone.
    if (key == VK_F5 && !ctrl) {
        RunProgram();
    } else if (key == VK_F8) {
        // Ctrl+Shift+F8 steps out, Shift+F8 steps over, and F8 alone, or with Ctrl only, steps
        // into.
        StepProgram(ctrl && withShift ? basic::Stepper::Mode::StepOut
                    : withShift       ? basic::Stepper::Mode::StepOver
                                      : basic::Stepper::Mode::StepInto);
    } else if (key == VK_F7 && !ctrl && !withShift) {
        CheckExercise();
    } else if (key == VK_F9 && !ctrl && !withShift) {
        ToggleBreakpoint(Editor->CaretLine());
    } else if (key == VK_ESCAPE || key == VK_CANCEL || (key == VK_PAUSE && ctrl)) {
        StopProgram();
    } else {
        return false;
    }
    return true;
}

void TTryIt::FormKeyDown(WORD& key, TShiftState shift) {
    if (RunKey(key, shift)) {
        key = 0;
        return;
    }
    // The shortcuts below need Ctrl and no Alt.
    if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt))
        return;
    const bool withShift = shift.Contains(ssShift);
    switch (key) {
    case VK_OEM_PLUS:
    case VK_ADD: ZoomText(1); break;
    case VK_OEM_MINUS:
    case VK_SUBTRACT: ZoomText(-1); break;
    case '0':
    case VK_NUMPAD0: ZoomText(0); break;
    case 'N': NewProgram(); break;
    // Goes through the Open item's own handler, so it asks and opens the same way as the menu.
    case 'O': Open1->Click(); break;
    case 'S':
        if (withShift)
            SaveProgramAs();
        else
            SaveProgram();
        break;
    default: return;
    }
    key = 0;
}

// Closing the window ends the program in it, and a program with changes
// that would be lost asks first.
bool TTryIt::CloseQuery() {
    // A hidden window closes without asking.
    if (!Visible())
        return true;
    if (!AskToSaveChanges())
        return false;
    // Settings are saved only when the close goes on.
    SaveSettings();
    return true;
}

void TTryIt::WndProc(TMessage& message) {
    // A close request stops the program before the base class handles the message.
    if (message.Msg == WM_CLOSE)
        StopProgram();
    TForm::WndProc(message);
}

void OpenTryIt(const std::string& exampleCode, TryItPlace place, const std::string& exerciseName, TryItArea area) {
    // The window is owned by Application and is created only once; later calls reuse it.
    if (!TryIt)
        TryIt = new TTryIt(Application);
    TryIt->OpenExample(exampleCode, place, exerciseName, area);
}

void OpenTryItFile(const std::string& path) {
    // Creates the window the same way as OpenTryIt before opening the file.
    if (!TryIt)
        TryIt = new TTryIt(Application);
    TryIt->OpenProgramFile(path);
}
