/*
 * Builds the course's index dialog in code. A column of buttons sits on the right, and a notebook
 * holds one page per name in PageNames. Each page has a group box of clickable topic labels with a
 * progress mark beside each, and a tab strip below turns the pages. FormCreate loads the lessons
 * and exercises and fills the marks, which refresh whenever course progress changes. A topic click
 * stores its section in the shared SectionNumber, which OpenSection reads.
 */
#include "index/Main.h"

#include "caption/WindowCaption.h"
#include "course/CourseExercises.h"
#include "lessons/LessonScript.h"
#include "lessons/Topics.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MakeControl.h"
#include "platform/vcl/SysUtils.h"
#include "tryit/TryIt.h"
#include "platform/vcl/Dialogs.h"
#include "tutor/AboutRequest.h"
#include "tutor/FindInCourse.h"

#include "content/glyphs/blue_book.xpm"
#include "content/glyphs/door.xpm"

#include <algorithm>
#include <array>

TMultPageDlg* MultPageDlg = nullptr;
LONG SectionNumber = 0;

namespace {

constexpr int DialogClientWidth = 551;
constexpr int DialogClientHeight = 377;
constexpr int TabStripHeight = 21;
constexpr int ButtonColumnWidth = 85;
// 377 less 21 leaves 356 for the pages, and 551 less 85 leaves 466 for their width, with the right
// column given to the buttons.
constexpr int PagesHeight = DialogClientHeight - TabStripHeight;
constexpr int PagesWidth = DialogClientWidth - ButtonColumnWidth;

enum class GroupBoxFont { Arial, Notebook, SansSerif };

// The group box of each notebook page, in page order.
struct PageGroupBox {
    TGroupBox* TMultPageDlg::*field;
    const char* name;
    GroupBoxFont font;
    bool look3D;
};

// Indexed by page number: entry i describes the group box of notebook page i, and each topic finds
// its box through its pageIndex.
constexpr std::array<PageGroupBox, PageNames.size()> PageGroupBoxes = {{
    {&TMultPageDlg::GroupBox1, "GroupBox1", GroupBoxFont::Arial, false},
    {&TMultPageDlg::GroupBox3, "GroupBox3", GroupBoxFont::Notebook, false},
    {&TMultPageDlg::GroupBox5, "GroupBox5", GroupBoxFont::SansSerif, false},
    {&TMultPageDlg::GroupBox11, "GroupBox11", GroupBoxFont::Notebook, false},
    {&TMultPageDlg::GroupBox4, "GroupBox4", GroupBoxFont::Notebook, false},
    {&TMultPageDlg::GroupBox6, "GroupBox6", GroupBoxFont::SansSerif, true},
}};

void SetBoldFont(TFont& font, const char* name) {
    SetFont(font, name, 11, {fsBold}, clBlack);
}

TBitBtn* AddColumnButton(TMultPageDlg& dialog, const char* name, int top) {
    return MakeControl<TBitBtn>(&dialog, dialog.ButtonPanel, name, 1, top, 77, 27);
}

// The group boxes sit at 56, 32 on their pages and are 273 wide; the marks
// go in the free column to their right.
constexpr int GroupBoxLeft = 56;
constexpr int GroupBoxTop = 32;
constexpr int GroupBoxWidth = 273;
constexpr int MarkLeft = GroupBoxLeft + GroupBoxWidth + 4;
// With the values above, the marks start at 333 and are 466 - 333 - 2 = 131 wide.
constexpr int MarkWidth = PagesWidth - MarkLeft - 2;

struct TopicProgress {
    bool read = false;
    int solved = 0;
    int exercises = 0;
};

TopicProgress ProgressOf(const Topic& topic) {
    const std::string title(topic.caption);
    TopicProgress progress;
    progress.read = course::CourseProgress().IsRead(title);
    // Counts every exercise filed under the topic's caption and how many of them are solved; a
    // topic with none gives 0 of 0.
    for (const course::Exercise* exercise : course::CourseExercises().OfLesson(title)) {
        ++progress.exercises;
        progress.solved += course::CourseProgress().IsSolved(exercise->name) ? 1 : 0;
    }
    return progress;
}

// "read, 1/2 solved": short enough for the column beside the group box.
std::string MarkText(const TopicProgress& p) {
    // Read with one of two solved gives "read, 1/2 solved"; not read and without exercises gives
    // the empty text, so no mark shows.
    std::string text = p.read ? "read" : "";
    if (p.exercises > 0)
        text += (text.empty() ? "" : ", ") + std::to_string(p.solved) + "/" + std::to_string(p.exercises) + " solved";
    return text;
}

// What a screen reader says of a topic besides its name.
std::string MarkDescription(const TopicProgress& p) {
    std::string text = p.read ? "Read to the end." : "Not read to the end yet.";
    // Not read with one of one solved gives "Not read to the end yet. 1 of 1 exercise solved."
    if (p.exercises > 0)
        text += " " + std::to_string(p.solved) + " of " + std::to_string(p.exercises) +
                (p.exercises == 1 ? " exercise" : " exercises") + " solved.";
    return text;
}

} // namespace

TMultPageDlg::TMultPageDlg(TComponent* AOwner) : TForm(AOwner) {
    SetName("MultPageDlg");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(DialogClientWidth);
    SetClientHeight(DialogClientHeight);
    SetCaption("Multipage Dialog");
    SetBoldFont(*Font(), "Arial");

    // The buttons need ButtonPanel, and the topic labels and marks need the group boxes and
    // notebook pages made before them.
    CreateButtonColumn();
    CreatePages();
    CreateTopicLabels();
    CreateTabStrip();
    SetActiveControl(btnAbout);
    // Key preview lets FormKeyDown see keys before the focused control, so the shortcuts work from
    // any topic label.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    ZarnCaption1 = MakeWindowCaption(*this);
    SetIndexPages(this);
    // Registered once the marks exist, since a progress change repaints them; the destructor
    // removes it, so a destroyed dialog is never told.
    course::WatchProgress(this);
}

TMultPageDlg::~TMultPageDlg() {
    course::UnwatchProgress(this);
    if (IndexPages() == this)
        SetIndexPages(nullptr);
}

void TMultPageDlg::CreateButtonColumn() {
    ButtonPanel = MakeControl<TPanel>(this, this, "ButtonPanel", PagesWidth, 0, ButtonColumnWidth,
                                      PagesHeight);
    ButtonPanel->SetBevelOuter(bvNone);
    ButtonPanel->SetColor(clAqua);

    CancelBtn = AddColumnButton(*this, "CancelBtn", 14);
    CancelBtn->SetCaption("&Close");
    CancelBtn->Glyph()->LoadFromXpm(door_xpm);
    CancelBtn->SetCancel(true);
    CancelBtn->SetHelpContext(40);
    CancelBtn->OnClick = [this](TObject* Sender) { CancelBtnClick(Sender); };

    HelpBtn = AddColumnButton(*this, "HelpBtn", 50);
    HelpBtn->SetKind(bkHelp);
    HelpBtn->OnClick = [this](TObject* Sender) { HelpBtnClick(Sender); };

    btnAbout = AddColumnButton(*this, "btnAbout", 84);
    btnAbout->SetCaption("&About");
    btnAbout->Glyph()->LoadFromXpm(blue_book_xpm);
    btnAbout->SetDefault(true);
    btnAbout->OnClick = [this](TObject* Sender) { btnAboutClick(Sender); };
}

void TMultPageDlg::CreatePages() {
    Notebook = MakeControl<TNotebook>(this, this, "Notebook", 0, 0, PagesWidth, PagesHeight);
    Notebook->SetColor(clAqua);
    SetBoldFont(*Notebook->Font(), "MS Sans Serif");

    for (std::size_t page = 0; page < PageNames.size(); ++page) {
        const std::string pageName(PageNames[page]);
        Notebook->Pages()->Add(pageName);
        const PageGroupBox& layout = PageGroupBoxes[page];
        auto* groupBox =
            MakeControl<TGroupBox>(this, Notebook->Page(int(page)), layout.name, 56, 32, 273, 289);
        groupBox->SetCaption(pageName);
        groupBox->SetCtl3D(layout.look3D);
        // A box marked Notebook keeps its parent font, the notebook's bold MS Sans Serif; the
        // others get their own bold face.
        if (layout.font != GroupBoxFont::Notebook) {
            groupBox->SetParentFont(false);
            SetBoldFont(*groupBox->Font(),
                        layout.font == GroupBoxFont::Arial ? "Arial" : "MS Sans Serif");
        }
        this->*layout.field = groupBox;
    }
    Notebook->SetPageIndex(0);
}

// Every topic's click (Label39Click and the rest) records its section and
// opens it. Tab reaches the topics of the page shown after the buttons.
void TMultPageDlg::CreateTopicLabels() {
    for (const Topic& topic : Topics) {
        auto* label = new TLabel(this);
        label->SetName(std::string(topic.labelName));
        // The label lives inside its page's group box, so its left and top are measured from that
        // box.
        label->SetParent(this->*PageGroupBoxes[std::size_t(topic.pageIndex)].field);
        label->SetLeft(topic.left);
        label->SetTop(topic.top);
        label->SetCaption(std::string(topic.caption));
        label->SetTabStop(true);
        label->OnClick = [section = topic.section](TObject*) {
            SectionNumber = section;
            OpenSection();
        };
        TopicLabels.push_back(label);
        // The mark sits on the page itself, at the group box's top plus the label's top, so it
        // lines up with the label; "Label39" gives the name "Mark39".
        auto* mark = MakeFixedLabel(this, Notebook->Page(topic.pageIndex),
                                    "Mark" + std::string(topic.labelName).substr(5), MarkLeft,
                                    GroupBoxTop + topic.top, MarkWidth, 14);
        mark->SetParentFont(false);
        SetFont(*mark->Font(), "MS Sans Serif", 11, {}, clNavy);
        // Labels and marks are pushed in Topics order, so index i of either list belongs to
        // Topics[i], as ShowProgressMarks relies on.
        ProgressMarks.push_back(mark);
    }
}

void TMultPageDlg::CreateTabStrip() {
    TabSet = MakeControl<TTabSet>(this, this, "TabSet", 0, PagesHeight, DialogClientWidth,
                                  TabStripHeight);
    SetBoldFont(*TabSet->Font(), "MS Sans Serif");
    TabSet->SetSelectedColor(clAqua);
    TabSet->SetUnselectedColor(clBtnFace);
    TabSet->OnClick = [this](TObject* Sender) { TabSetClick(Sender); };
}

void TMultPageDlg::FormCreate() {
    ProgramDir = ExtractFilePath(Application->ExeName());
    // Copying the page names makes tab i stand for page i, as TabSetClick and TurnPage assume.
    TabSet->Tabs()->Assign(*Notebook->Pages());
    LoadLessons(ProgramDir);
    // Only the first problem is reported; the exercises that could be read stay in use.
    const std::vector<course::ExerciseProblem> problems = course::LoadCourseExercises(ProgramDir + "Exercises.txt");
    if (!problems.empty())
        MessageDlg("The exercises in " + ProgramDir + "Exercises.txt cannot all be read (line " +
                       std::to_string(problems.front().line) + ": " + problems.front().message +
                       "); the sound ones are offered.",
                   mtWarning, {mbOK}, 0);
    ShowProgressMarks();
}

void TMultPageDlg::TabSetClick(TObject*) {
    Notebook->SetPageIndex(TabSet->TabIndex());
}

void TMultPageDlg::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    if (Key == 'F' && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && !Shift.Contains(ssShift)) {
        Key = 0;
        FindInCourse();
        return;
    }
    // F6 opens the Try-it window on a program of the learner's own.
    if (Key == VK_F6 && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && !Shift.Contains(ssShift)) {
        OpenTryIt("");
        Key = 0;
        return;
    }
    // Past here only Ctrl shortcuts remain, and Alt with Ctrl is left alone. Shift turns Tab
    // backwards, and with Page Up or Page Down it does nothing.
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
        return;
    const bool back = Shift.Contains(ssShift);
    if (Key == VK_TAB)
        TurnPage(back ? -1 : 1);
    else if (Key == VK_NEXT && !back)
        TurnPage(1);
    else if (Key == VK_PRIOR && !back)
        TurnPage(-1);
    else
        return;
    Key = 0;
}

// Turns from the page shown, which after the tutor moved on may lie ahead of
// the selected tab.
void TMultPageDlg::TurnPage(int step) {
    const int count = Notebook->Pages()->Count();
    // Adding count keeps the sum from going negative before the modulo: on page 0 of 6, a step of
    // -1 gives (0 - 1 + 6) % 6 = 5, the last page.
    const int page = (Notebook->PageIndex() + step + count) % count;
    TabSet->SetTabIndex(page);
    Notebook->SetPageIndex(page);
}

void TMultPageDlg::CancelBtnClick(TObject*) {
    Close();
}

void TMultPageDlg::HelpBtnClick(TObject*) {
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TMultPageDlg::btnAboutClick(TObject*) {
    ShowAboutBox();
}

void TMultPageDlg::TurnToNextPage() {
    Notebook->SetPageIndex(Notebook->PageIndex() + 1);
}

std::string TMultPageDlg::ShownPageName() const {
    return Notebook->Pages()->Strings(Notebook->PageIndex());
}

int TMultPageDlg::ChosenSection() const {
    return SectionNumber;
}

void TMultPageDlg::OpenTopicAt(int section, int line) {
    const auto topic = std::find_if(Topics.begin(), Topics.end(), [&](const Topic& t) { return t.section == section; });
    if (topic == Topics.end())
        return;
    // Tab and page are both set so they agree, and SectionNumber is set before BeginSection so
    // that section is recorded as chosen.
    TabSet->SetTabIndex(topic->pageIndex);
    Notebook->SetPageIndex(topic->pageIndex);
    SectionNumber = section;
    BeginSection(line);
}

void TMultPageDlg::ProgressChanged() {
    ShowProgressMarks();
    // Shared by every call, so the warning about a failed save appears at most once per run.
    static bool warned = false;
    if (course::CourseProgress().SaveFailed() && !warned) {
        warned = true;
        MessageDlg("Your progress cannot be saved in " + course::CourseProgress().File().string() +
                       ", so it lasts only until Ostrel ends.",
                   mtWarning, {mbOK}, 0);
    }
}

void TMultPageDlg::ShowProgressMarks() {
    for (std::size_t i = 0; i < Topics.size(); ++i) {
        const TopicProgress progress = ProgressOf(Topics[i]);
        ProgressMarks[i]->SetCaption(MarkText(progress));
        ProgressMarks[i]->SetAccessibleName(std::string(Topics[i].caption) + ": " + MarkDescription(progress));
        TopicLabels[i]->SetAccessibleDescription(MarkDescription(progress));
    }
}

void OpenSection() {
    // Opens the section last chosen through SectionNumber, at the line where SectionStarts says it
    // begins.
    BeginSection(SectionStarts(SectionNumber));
}
