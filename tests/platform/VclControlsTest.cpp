// Controls over Qt widgets: memo lines shown at once, labels, notebook
// pages, tab set, bitmap buttons, menus, and a speed button holding the mouse.

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Glyphs.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TabSet.h"
#include "tests/support/RecordingHelpSink.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A bare TForm subclass that the fixture creates as the application's form.
class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

class ControlsTest : public testing::Test {
  protected:
    // CreateForm fills in form. The title set here is the caption the error-box tests expect, and
    // the 400 by 300 client area is what the menu test checks.
    ControlsTest() {
        application.SetTitle("Ostrel");
        application.CreateForm(form);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }

    // The form owns each control, so it is destroyed with the form; the control is placed on
    // parent, or on the form when none is given.
    template <class T> T* Add(TWinControl* parent = nullptr) {
        auto* control = new T(form);
        control->SetParent(parent ? parent : form);
        return control;
    }

    TApplication application;
    ScriptedDialogs dialogs;
    PlainForm* form = nullptr;
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event go on to the widget, so counting paints does not change
        // what is drawn.
        return false;
    }
    int paints = 0;
};

// ---- memo ----------------------------------------------------------------------

TEST_F(ControlsTest, MemoLinesKeepEveryLineIncludingBlankOnes) {
    TMemo* memo = Add<TMemo>();
    TStrings& lines = *memo->Lines();
    lines.Add("");
    lines.Add("PRINT \"Hi\"");
    lines.Add("END");
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "PRINT \"Hi\"");
    // Every line, the last one included, ends in CR LF, so three lines give three breaks, and an
    // empty list gives an empty string.
    EXPECT_EQ(lines.Text(), "\r\nPRINT \"Hi\"\r\nEND\r\n");
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.Text(), "");
}

TEST_F(ControlsTest, MemoShowsAnAddedLineBeforeReturning) {
    TMemo* memo = Add<TMemo>();
    memo->SetBounds(10, 10, 200, 100);
    form->Show();
    PaintCounter counter;
    // The memo's widget is a scroll area that paints on its viewport, so the counter is put there.
    auto* viewport = static_cast<QAbstractScrollArea*>(memo->Widget())->viewport();
    viewport->installEventFilter(&counter);
    memo->Lines()->Add("first line");
    // No event loop runs between Add and this check, so the paint must happen inside Add itself.
    EXPECT_GE(counter.paints, 1);
    const int afterAdd = counter.paints;
    memo->Lines()->Clear();
    EXPECT_GT(counter.paints, afterAdd);
    viewport->removeEventFilter(&counter);
}

// Adding a line at the end changes the shown text by that line alone: the
// lines above are neither removed nor set again.
TEST_F(ControlsTest, MemoAddsALineWithoutSettingTheWholeTextAgain) {
    TMemo* memo = Add<TMemo>();
    auto* document = static_cast<QPlainTextEdit*>(memo->Widget())->document();
    int removed = 0;
    int added = 0;
    // contentsChange reports a position, the characters removed and the characters added; the
    // counts are summed over one Add.
    QObject::connect(document, &QTextDocument::contentsChange, [&](int, int less, int more) {
        removed += less;
        added += more;
    });
    // Characters removed and added in the document by adding the line.
    auto changeOfAdding = [&](const std::string& line) {
        removed = added = 0;
        memo->Lines()->Add(line);
        return std::pair{removed, added};
    };
    const std::string earlier(5000, 'e');
    // The first line adds exactly its own 5000 characters. Each later line also adds a newline
    // before it: "PRINT" adds 6, "" adds 1 and "END" adds 4. Nothing is ever removed.
    EXPECT_EQ(changeOfAdding(earlier), std::pair(0, 5000));
    EXPECT_EQ(changeOfAdding("PRINT"), std::pair(0, 6));
    EXPECT_EQ(changeOfAdding(""), std::pair(0, 1));
    EXPECT_EQ(changeOfAdding("END"), std::pair(0, 4));
    EXPECT_EQ(document->toPlainText().toStdString(), earlier + "\nPRINT\n\nEND");
}

// Showing a huge line costs no more than showing a long one; the memo's lines
// keep all of it.
TEST_F(ControlsTest, MemoShowsTheStartOfAHugeLineAndKeepsAllOfIt) {
    TMemo* memo = Add<TMemo>();
    auto* document = static_cast<QPlainTextEdit*>(memo->Widget())->document();
    // 4 shifted left by 20 gives 4,194,304 characters.
    const std::string huge(std::size_t(4) << 20, 'x');
    memo->Lines()->Add("before");
    memo->Lines()->Add(huge);
    EXPECT_EQ(memo->Lines()->Strings(1), huge);
    const QString shown = document->findBlockByNumber(1).text();
    // The shown line is cut to its first 10000 characters, followed by "...".
    EXPECT_EQ(shown, QString(10000, QLatin1Char('x')) + QLatin1String("..."));

    // SetText cuts the shown line in the same way as Add, yet the lines still hold all of it.
    memo->Lines()->SetText("one\n" + huge + "\n");
    EXPECT_EQ(memo->Lines()->Strings(1), huge);
    EXPECT_EQ(document->findBlockByNumber(1).text(), shown);
}

TEST_F(ControlsTest, MemoTextSplitsAtEveryKindOfLineBreak) {
    TMemo* memo = Add<TMemo>();
    // CR LF, LF and a lone CR each end a line, and the trailing break adds no empty fifth line.
    memo->Lines()->SetText("one\r\ntwo\nthree\rfour\r\n");
    EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

// ---- label ---------------------------------------------------------------------

TEST_F(ControlsTest, AutoSizedLabelFollowsItsTextAndAFixedOneKeepsItsSize) {
    TLabel* topic = Add<TLabel>();
    // A width of 5 is set, but auto size widens the label to fit each caption, while its left edge
    // stays at 16.
    topic->SetBounds(16, 40, 5, 5);
    topic->SetCaption("Concatenation");
    const int shortWidth = topic->Width();
    topic->SetCaption("Setting Up Your Programming Environment");
    EXPECT_GT(topic->Width(), shortWidth);
    EXPECT_EQ(topic->Left(), 16);

    TLabel* title = Add<TLabel>();
    // Auto size is turned off before SetBounds, so the given 609 by 26 survives a caption change.
    title->SetAutoSize(false);
    title->SetBounds(6, 0, 609, 26);
    title->SetCaption("Strings");
    EXPECT_EQ(title->Width(), 609);
    EXPECT_EQ(title->Height(), 26);
}

TEST_F(ControlsTest, ClickingALabelFiresOnClickAndItsTextIsAccessible) {
    TLabel* label = Add<TLabel>();
    // The & marks a shortcut letter and is dropped from the accessible name.
    label->SetCaption("Con&catenation");
    int clicks = 0;
    label->OnClick = [&](TObject*) { ++clicks; };
    const QPointF inside(2, 2);
    // Press and release are sent straight to the widget at 2,2, so no window needs to be shown or
    // focused.
    QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label->Widget(), &press);
    QCoreApplication::sendEvent(label->Widget(), &release);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label->Widget()->accessibleName(), "Concatenation");
}

TEST_F(ControlsTest, ALabelTakesTheFocusOnlyWithATabStop) {
    TLabel* plain = Add<TLabel>();
    TLabel* topic = Add<TLabel>();
    topic->SetTabStop(true);
    form->Show();
    EXPECT_EQ(plain->Widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(plain->CanFocus());
    EXPECT_EQ(topic->Widget()->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(topic->CanFocus());
    // Showing the form gives the focus to its first control that can take it, which is the label
    // with a tab stop.
    EXPECT_EQ(form->ActiveControl(), topic);
}

struct LabelKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

class LabelKeyTest : public ControlsTest, public testing::WithParamInterface<LabelKeyCase> {};

// A default button stands by, so that Enter on the label is seen to be the
// label's own.
TEST_P(LabelKeyTest, EnterOrSpaceClicksAFocusedLabel) {
    TLabel* topic = Add<TLabel>();
    topic->SetCaption("Concatenation");
    topic->SetTabStop(true);
    TButton* standBy = Add<TButton>();
    // A default button would take a plain Enter, so a click counted on the label shows the label
    // handled the key itself.
    standBy->SetDefault(true);
    int topicClicks = 0;
    int buttonClicks = 0;
    topic->OnClick = [&](TObject*) { ++topicClicks; };
    standBy->OnClick = [&](TObject*) { ++buttonClicks; };
    form->Show();
    topic->SetFocus();
    QTest::keyClick(topic->Widget(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(topicClicks, GetParam().clicks);
    EXPECT_EQ(buttonClicks, 0);
}

// Return, keypad Enter and Space each click the label once; Ctrl+Space and a letter do nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, LabelKeyTest,
    testing::Values(LabelKeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                    LabelKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                    LabelKeyCase{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                    LabelKeyCase{"CtrlSpace", Qt::Key_Space, Qt::ControlModifier, 0},
                    LabelKeyCase{"Letter", Qt::Key_C, Qt::NoModifier, 0}),
    [](const testing::TestParamInfo<LabelKeyCase>& info) { return info.param.name; });

// To assistive technology a topic is a link whose first action clicks it; a
// label that takes no focus stays a label.
TEST_F(ControlsTest, ATopicIsALinkThatAssistiveTechnologyCanFollow) {
    TLabel* topic = Add<TLabel>();
    topic->SetCaption("Concatenation");
    topic->SetTabStop(true);
    int clicks = 0;
    topic->OnClick = [&](TObject*) { ++clicks; };
    TLabel* heading = Add<TLabel>();
    heading->SetCaption("Strings");
    form->Show();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(topic->Widget());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "Concatenation");
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), QAccessibleActionInterface::pressAction());
    // The press action alone must fire OnClick, with no mouse or key involved.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(heading->Widget())->role(),
              QAccessible::StaticText);
}

// What a screen reader says for a control: its own name and description
// where given, else its caption and hint.
TEST_F(ControlsTest, AccessibleNameAndDescriptionGoBeforeCaptionAndHint) {
    TButton* output = Add<TButton>();
    output->SetCaption("Command1");
    output->SetHint("Dummy Button");
    EXPECT_EQ(output->Widget()->accessibleName(), "Command1");
    EXPECT_EQ(output->Widget()->accessibleDescription(), "Dummy Button");
    // An explicit description replaces the hint, which was the description only until one was set.
    output->SetAccessibleDescription("The example program's own button");
    EXPECT_EQ(output->Widget()->accessibleDescription(), "The example program's own button");
    TImage* picture = Add<TImage>();
    // An image has no caption, so its name stays empty until one is given.
    EXPECT_EQ(picture->Widget()->accessibleName(), "");
    picture->SetAccessibleName("Ostrel's icon");
    EXPECT_EQ(picture->Widget()->accessibleName(), "Ostrel's icon");
}

// Contrast ratio of two colours, as accessibility guidelines measure it.
double Contrast(QColor a, QColor b) {
    // Each sRGB channel is made linear and weighted into a relative luminance. The ratio puts the
    // lighter colour on top, each side with 0.05 added, so the order of a and b does not matter.
    // White on black gives 1.05 over 0.05, which is 21.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) +
               0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct FocusCase {
    const char* name;
    TColor background;
};

class FocusMarkTest : public ControlsTest, public testing::WithParamInterface<FocusCase> {};

// The focus rectangle of a topic shows round its edge, and each of its
// pixels stands out from the background by at least 3:1, on any colour a
// form may have, mid-tones too.
TEST_P(FocusMarkTest, AFocusedLabelShowsAFocusRectangleThatStandsOut) {
    TLabel* topic = Add<TLabel>();
    topic->SetCaption("Concatenation");
    topic->SetTabStop(true);
    topic->SetColor(GetParam().background);
    TButton* other = Add<TButton>();
    other->SetTop(100);
    form->Show();
    other->SetFocus();
    // The same label is grabbed without focus and with it, and the pixels that differ are taken to
    // be the focus mark.
    const QImage unfocused = topic->Widget()->grab().toImage();
    topic->SetFocus();
    const QImage focused = topic->Widget()->grab().toImage();
    ASSERT_TRUE(topic->Focused());
    ASSERT_EQ(focused.size(), unfocused.size());
    const QColor background = TColorToQColor(GetParam().background);
    int marked = 0;
    int onLeftEdge = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            ++marked;
            onLeftEdge += x == 0 ? 1 : 0;
            EXPECT_GE(Contrast(focused.pixelColor(x, y), background), 3.0)
                << "at " << x << "," << y;
        }
    // At least half the height, less one, must change in column 0, so the mark runs down the left
    // edge. At least a width's worth of pixels must change overall.
    EXPECT_GE(onLeftEdge, focused.height() / 2 - 1);
    EXPECT_GE(marked, focused.width());
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, FocusMarkTest,
                         testing::Values(FocusCase{"Aqua", clAqua}, FocusCase{"Teal", clTeal},
                                         FocusCase{"Gray", clGray}, FocusCase{"Silver", clSilver},
                                         FocusCase{"Navy", clNavy}, FocusCase{"White", clWhite}),
                         [](const testing::TestParamInfo<FocusCase>& info) {
                             return info.param.name;
                         });

// ---- notebook and tab set ------------------------------------------------------

class NotebookTest : public ControlsTest {
  protected:
    // Six pages are added, so the valid page indexes are 0 to 5.
    NotebookTest() {
        notebook = Add<TNotebook>();
        for (const char* name : {"Introduction", "Variables", "Testing Conditions",
                                 "Control Structures", "Strings", "Good Programming"})
            notebook->Pages()->Add(name);
    }
    TNotebook* notebook;
};

TEST_F(NotebookTest, StartsOnTheFirstPageAndEachPageHoldsItsControls) {
    EXPECT_EQ(notebook->PageIndex(), 0);
    EXPECT_EQ(notebook->Pages()->Strings(2), "Testing Conditions");
    // Page 4 is "Strings", and the group box is created with that page as its parent.
    TGroupBox* box = Add<TGroupBox>(notebook->Page(4));
    box->SetCaption("Strings");
    EXPECT_EQ(box->Parent(), notebook->Page(4));
    EXPECT_EQ(box->Widget()->parentWidget(), notebook->Page(4)->Widget());
    // A page that is not current stays hidden until SetPageIndex selects it.
    EXPECT_FALSE(notebook->Page(4)->Visible());
    notebook->SetPageIndex(4);
    EXPECT_TRUE(notebook->Page(4)->Visible());
    EXPECT_FALSE(notebook->Page(0)->Visible());
}

class PageIndexTest : public NotebookTest, public testing::WithParamInterface<int> {};

TEST_P(PageIndexTest, AnIndexOutsideThePagesLeavesThePageUnchanged) {
    notebook->SetPageIndex(2);
    notebook->SetPageIndex(GetParam());
    EXPECT_EQ(notebook->PageIndex(), 2);
}

// -1 falls below the pages; 6, 7 and 100 are at or past the count of six.
INSTANTIATE_TEST_SUITE_P(OutOfRange, PageIndexTest, testing::Values(-1, 6, 7, 100));

TEST_F(NotebookTest, TabsTakeThePageNamesAndOnlyAUsersChoiceFiresOnClick) {
    TTabSet* tabs = Add<TTabSet>();
    int clicks = 0;
    tabs->OnClick = [&](TObject*) {
        ++clicks;
        // OnClick keeps the notebook on the page of the chosen tab.
        notebook->SetPageIndex(tabs->TabIndex());
    };
    // Assign copies the page names, which puts the tab index at 0 without firing OnClick.
    tabs->Tabs()->Assign(*notebook->Pages());
    EXPECT_EQ(tabs->Tabs()->ToVector(), notebook->Pages()->ToVector());
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_EQ(clicks, 0);

    auto* bar = static_cast<QTabBar*>(tabs->Widget());
    // A change of index on the bar itself counts as the user's choice, and fires OnClick once.
    bar->setCurrentIndex(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(notebook->PageIndex(), 3);
    // The same index again is no change, so it does not fire.
    bar->setCurrentIndex(3);
    EXPECT_EQ(clicks, 1);
    // SetTabIndex from code moves the tab but does not fire OnClick.
    tabs->SetTabIndex(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tabs->TabIndex(), 5);
    EXPECT_EQ(bar->shape(), QTabBar::RoundedSouth);
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}

// ---- buttons -------------------------------------------------------------------

TEST_F(ControlsTest, StandardBitmapButtonKinds) {
    TBitBtn* ok = Add<TBitBtn>();
    // The OK kind sets the caption, mrOk, default status and an icon all in one call.
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_FALSE(static_cast<QPushButton*>(ok->Widget())->icon().isNull());

    TBitBtn* help = Add<TBitBtn>();
    help->SetKind(bkHelp);
    EXPECT_EQ(help->Caption(), "&Help");
    EXPECT_EQ(help->ModalResult(), mrNone);
    EXPECT_FALSE(help->Default());
    EXPECT_FALSE(static_cast<QPushButton*>(help->Widget())->icon().isNull());
}

TEST_F(ControlsTest, TheHelpKindAsksForAHelpContextOrElseFiresOnClick) {
    RecordingHelpSink help;
    TPanel* column = Add<TPanel>();
    TBitBtn* button = Add<TBitBtn>(column);
    button->SetKind(bkHelp);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    // With no help context set on the button or its panel, the Help kind just fires OnClick.
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(help.Requests().empty());
    // Once the parent panel has context 40, a click sends a help request carrying 40 in place of
    // OnClick.
    column->SetHelpContext(40);
    button->Click();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(help.Requests().size(), 1u);
    EXPECT_EQ(help.Requests()[0].data, 40u);
}

TEST_F(ControlsTest, AButtonWithoutCaptionIsKnownByItsHint) {
    TBitBtn* next = Add<TBitBtn>();
    next->SetHint("Next");
    next->SetShowHint(true);
    // Without a caption, the hint serves as the accessible name and, with ShowHint on, as the
    // tooltip.
    EXPECT_EQ(next->Widget()->accessibleName(), "Next");
    EXPECT_EQ(next->Widget()->toolTip(), "Next");
    TBitBtn* run = Add<TBitBtn>();
    run->SetCaption("&Run");
    run->SetHint("Run Code");
    EXPECT_EQ(run->Widget()->accessibleName(), "Run");
    // run's name is its caption without the &; run never sets ShowHint, and its tooltip stays
    // empty.
    EXPECT_EQ(run->Widget()->toolTip(), "");
}

TEST_F(ControlsTest, AFailingClickHandlerShowsTheErrorBox) {
    // The expectation is set before the click. The error box shows the exception's text with a
    // full stop added, under the application title.
    dialogs.expectErrorBox("Ostrel", "Cannot open file x.");
    TButton* button = Add<TButton>();
    button->OnClick = [](TObject*) { throw std::runtime_error("Cannot open file x"); };
    // The exception stops inside the click and does not reach the test.
    static_cast<QPushButton*>(button->Widget())->click();
}

TEST_F(ControlsTest, DestroyingAnOwnerDestroysWhatItOwns) {
    TPanel* panel = Add<TPanel>();
    auto* owned = new TComponent(panel);
    auto* other = new TComponent(panel);
    // The panel starts with no components of its own, so the two created here are the whole count.
    EXPECT_EQ(panel->ComponentCount(), 2);
    delete owned;
    EXPECT_EQ(panel->ComponentCount(), 1);
    EXPECT_EQ(panel->Components(0), other);
    const int before = form->ComponentCount();
    delete panel;
    // Deleting the panel also takes it off the form's list of components.
    EXPECT_EQ(form->ComponentCount(), before - 1);
}

TEST_F(NotebookTest, ContainersNeverTakeTheFocusThemselves) {
    TPanel* panel = Add<TPanel>();
    TGroupBox* box = Add<TGroupBox>(notebook->Page(0));
    TButton* button = Add<TButton>(box);
    for (TWinControl* container :
         std::vector<TWinControl*>{form, panel, notebook, notebook->Page(0), box})
        EXPECT_EQ(container->Widget()->focusPolicy(), Qt::NoFocus) << container->Caption();
    EXPECT_EQ(button->Widget()->focusPolicy(), Qt::StrongFocus);
    button->SetTabStop(false);
    // Clearing the tab stop leaves the button focusable by clicking, but not by Tab.
    EXPECT_EQ(button->Widget()->focusPolicy(), Qt::ClickFocus);
}

// ---- image ---------------------------------------------------------------------

TEST_F(ControlsTest, AnImageShowsItsPictureUnscaledFromTheTopLeft) {
    // This is a 4 by 2 picture in two colours, with one character per pixel.
    static const char* const picture[] = {"4 2 2 1", "r c #FF0000", "b c #0000FF", "rrbb", "rrbb"};
    TImage* image = Add<TImage>();
    image->SetBounds(8, 8, 3, 5);
    image->Picture()->LoadFromXpm(picture);
    auto* label = static_cast<QLabel*>(image->Widget());
    EXPECT_EQ(label->pixmap().size(), QSize(4, 2));
    EXPECT_FALSE(label->hasScaledContents());
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The picture keeps its 4 by 2 size, unscaled, while the control stays 3 wide and crops it.
    EXPECT_EQ(image->Width(), 3);
}

// ---- menu ----------------------------------------------------------------------

TEST_F(ControlsTest, MenuCommandsReachTheirItems) {
    // Each item is owned by the form; the caption "-" marks the separator.
    auto* menu = new TMainMenu(form);
    auto* file = new TMenuItem(form);
    file->SetCaption("&File");
    auto* back = new TMenuItem(form);
    back->SetCaption("&Return to Index Tab");
    auto* separator = new TMenuItem(form);
    separator->SetCaption("-");
    auto* exit = new TMenuItem(form);
    exit->SetCaption("E&xit Ostrel");
    menu->Items()->Add(file);
    file->Add(back);
    file->Add(separator);
    file->Add(exit);
    form->SetMenu(menu);
    EXPECT_NE(GetMenu(form->Handle()), nullptr);
    // Adding the menu leaves the client height at the 300 set by the fixture.
    EXPECT_EQ(form->ClientHeight(), 300);

    std::vector<std::string> clicked;
    back->OnClick = [&](TObject*) { clicked.push_back("back"); };
    exit->OnClick = [&](TObject*) { throw std::runtime_error("Exit failed"); };
    dialogs.expectErrorBox("Ostrel", "Exit failed.");
    // A WM_COMMAND carrying an item's command id reaches that item's OnClick.
    SendMessage(form->Handle(), WM_COMMAND, back->Command(), 0);
    // Exit's exception is turned into the expected error box and goes no further, so only "back"
    // is recorded.
    SendMessage(form->Handle(), WM_COMMAND, exit->Command(), 0);
    EXPECT_EQ(clicked, std::vector<std::string>{"back"});
}

// ---- speed button --------------------------------------------------------------

class RecordingSpeedButton : public TSpeedButton {
  public:
    using TSpeedButton::TSpeedButton;
    std::vector<std::string> calls;

  protected:
    // Each override records its event with the button and the coordinates as received.
    void MouseDown(TMouseButton button, TShiftState, int x, int y) override {
        calls.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    void MouseMove(TShiftState, int x, int y) override {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(TMouseButton button, TShiftState, int, int) override {
        calls.push_back("up " + std::to_string(button));
    }
};

TEST_F(ControlsTest, ASpeedButtonHoldsTheMouseFromPressToRelease) {
    auto* button = new RecordingSpeedButton(form);
    button->SetParent(form);
    // The speed button has no widget of its own and no width, so mouse input reaches it only
    // through its form.
    EXPECT_EQ(button->Widget(), nullptr);
    EXPECT_EQ(button->Width(), 0);
    form->Show();

    // Perform hands the press straight to the button at 3,4. The form then records it as the
    // capture control and takes the capture on its own window.
    button->Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(form->CaptureControl(), button);
    EXPECT_EQ(GetCapture(), form->Handle());
    // While the capture lasts, the form's mouse messages go to the button with their coordinates
    // as sent, 50,60.
    SendMessage(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
    SendMessage(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
    EXPECT_EQ(form->CaptureControl(), nullptr);
    EXPECT_NE(GetCapture(), form->Handle());
    // The release ended the capture, so this move is not recorded; the left button records as 0.
    SendMessage(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(70, 80));
    EXPECT_EQ(button->calls, (std::vector<std::string>{"down 0 3,4", "move 50,60", "up 0"}));
}

TEST_F(ControlsTest, ASpeedButtonFiresOnClickThroughClick) {
    auto* button = new TSpeedButton(form);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    // Click fires OnClick even for a button that was never given a parent or shown.
    button->Click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
