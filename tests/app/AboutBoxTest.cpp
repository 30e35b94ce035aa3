// The About box: its layout and pictures, the modal showing from both windows,
// what closes it and what does not, and the same look at every opening.

#include "tests/app/ProgramWindows.h"

#include "platform/vcl/QtBridge.h"

#include "content/glyphs/app_icon.xpm"
#include "content/glyphs/badge.xpm"

#include <QFontMetrics>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

using AboutBoxTest = ProgramWindowsTest;

// ---- layout ----------------------------------------------------------------

TEST_F(AboutBoxTest, IsAFixedDialogNamedAboutOstrel) {
    // Checks the box as it is built: caption, fixed client size, no sizing border but a dialog
    // frame, help context, a 32-pixel icon, and the font of the Qt client widget that the box's
    // controls are parented into.
    EXPECT_EQ(aboutBox->Caption(), "About Ostrel");
    EXPECT_EQ(aboutBox->ClientWidth(), 298);
    EXPECT_EQ(aboutBox->ClientHeight(), 276);
    // Without WS_THICKFRAME the frame offers no sizing border. WS_EX_DLGMODALFRAME, which lives in
    // the extended style word, gives the dialog frame.
    const DWORD style = DWORD(GetWindowLong(aboutBox->Handle(), GWL_STYLE));
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_NE(DWORD(GetWindowLong(aboutBox->Handle(), GWL_EXSTYLE)) & WS_EX_DLGMODALFRAME, 0u);
    EXPECT_EQ(aboutBox->HelpContext(), 61);
    EXPECT_EQ(aboutBox->Icon()->Width(), 32);
    const QFont windowFont = ClientWidget(aboutBox->Handle())->font();
    EXPECT_EQ(windowFont.family(), "Arial");
    EXPECT_EQ(windowFont.pixelSize(), 13);
    EXPECT_FALSE(windowFont.bold());
}

// One row of the layout table: the component's name, the name of the control it must sit in, and
// its widget's geometry as (left, top, width, height) in that parent's coordinates.
struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;
};

class AboutBoxLayoutTest : public AboutBoxTest, public testing::WithParamInterface<Placement> {};

TEST_P(AboutBoxLayoutTest, EveryElementSitsWhereTheLayoutPutsIt) {
    // The component is looked up by name on the form, so a missing or renamed one fails at the
    // ASSERT instead of being dereferenced as null.
    const auto* control = dynamic_cast<TControl*>(aboutBox->FindComponent(GetParam().name));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), GetParam().parent);
    EXPECT_EQ(control->Widget()->geometry(), GetParam().geometry);
}

// Panel1 spans x 8 to 288 inside a client width of 298. Image1's 105x41 matches the badge size
// asserted in the picture test, so the badge is drawn unstretched.
INSTANTIATE_TEST_SUITE_P(Elements, AboutBoxLayoutTest,
                         testing::Values(Placement{"Panel1", "AboutBox", {8, 8, 281, 161}},
                                         Placement{"ProgramIcon", "Panel1", {8, 8, 33, 33}},
                                         Placement{"ProductName", "Panel1", {112, 16, 40, 14}},
                                         Placement{"Version", "Panel1", {104, 40, 68, 14}},
                                         Placement{"Notice", "Panel1", {32, 72, 227, 14}},
                                         Placement{"Image1", "Panel1", {88, 96, 105, 41}},
                                         Placement{"OKButton", "AboutBox", {111, 242, 77, 27}}),
                         [](const testing::TestParamInfo<Placement>& info) {
                             // Each case is named after its component, so a failure reports, for
                             // example,
                             // Elements/AboutBoxLayoutTest.EveryElementSitsWhereTheLayoutPutsIt/Version.
                             return std::string(info.param.name);
                         });

// The font a control's text is shown in.
void ExpectShownFont(const TControl& control, int pixelHeight, bool bold) {
    // Reads the font Qt actually uses for the widget rather than the control's Font property, so a
    // property that never reached the widget fails.
    const QFont font = control.Widget()->font();
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pixelSize(), pixelHeight);
    EXPECT_EQ(font.bold(), bold);
}

TEST_F(AboutBoxTest, EveryLabelShowsItsWholeTextOnOneLineInSmallBoldBlackArial) {
    EXPECT_EQ(aboutBox->ProductName->Caption(), "Ostrel");
    EXPECT_EQ(aboutBox->Version->Caption(), "Version 1.22");
    EXPECT_FALSE(aboutBox->Notice->Caption().empty());
    for (const TLabel* label : {aboutBox->ProductName, aboutBox->Version, aboutBox->Notice}) {
        // The loop shares its assertions across labels, so each failure is tagged with the label
        // it came from.
        SCOPED_TRACE(label->Name());
        ExpectShownFont(*label, 11, true);
        EXPECT_EQ(label->Font()->Color(), clBlack);
        // Measures with the widget's own font, so the caption must fit within the label's width on
        // one line. The next check rules out line breaks in the caption. fromLatin1 reads the
        // caption as single-byte text.
        const QFontMetrics metrics(label->Widget()->font());
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(label->Caption().c_str())),
                  label->Width());
        EXPECT_EQ(label->Caption().find_first_of("\r\n"), std::string::npos);
    }
}

TEST_F(AboutBoxTest, OkIsTheStandardOkButtonInSmallBoldArial) {
    // The static_cast relies on the OK button's widget being a QPushButton. A non-null icon stands
    // for the button's standard glyph.
    const auto* button = static_cast<QPushButton*>(aboutBox->OKButton->Widget());
    EXPECT_EQ(button->text(), "OK");
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_TRUE(aboutBox->OKButton->Default());
    ExpectShownFont(*aboutBox->OKButton, 11, true);
}

// ---- pictures --------------------------------------------------------------

// Where a picture of the panel lands in the client area: the panel's own
// place plus the picture's place in it.
QPoint InClientArea(const TAboutBox& box, const TControl& picture) {
    // Pictures are children of Panel1, so their Left and Top are relative to the panel. For
    // example, ProgramIcon at (8, 8) in a panel at (8, 8) lands at (16, 16) in the client area.
    return {box.Panel1->Left() + picture.Left(), box.Panel1->Top() + picture.Top()};
}

// Pixels of the picture that differ from the screen at its place; transparent
// picture pixels show what lies below and are not compared.
int DifferingPixels(const QImage& screen, QPoint at, const QImage& picture) {
    // Only fully opaque picture pixels (alpha 255) are compared, so partly transparent ones are
    // skipped as well. The caller's offset must keep the whole picture inside the screen image.
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb expected = picture.pixel(x, y);
            if (qAlpha(expected) == 255 && screen.pixel(at.x() + x, at.y() + y) != expected)
                ++differing;
        }
    return differing;
}

TEST_F(AboutBoxTest, TheIconAndTheBadgeAreDrawnAtTheirOwnSizeFromTheirFramesCorner) {
    const WhileAboutBoxShown shown([&] {
        // The screen is converted to RGB32 so its pixels carry alpha 255 and compare equal to
        // opaque ARGB32 picture pixels.
        const QImage screen = ClientPixels(*aboutBox).convertToFormat(QImage::Format_RGB32);
        const QImage icon = QImage(app_icon_xpm).convertToFormat(QImage::Format_ARGB32);
        const QImage badge = QImage(badge_xpm).convertToFormat(QImage::Format_ARGB32);
        // The sizes are asserted first, so a picture loaded at another size fails here instead of
        // giving a misleading pixel count.
        ASSERT_EQ(icon.size(), QSize(32, 32));
        ASSERT_EQ(badge.size(), QSize(105, 41));
        EXPECT_EQ(DifferingPixels(screen, InClientArea(*aboutBox, *aboutBox->ProgramIcon), icon),
                  0);
        EXPECT_EQ(DifferingPixels(screen, InClientArea(*aboutBox, *aboutBox->Image1), badge), 0);
        // The checks run while the box is shown. The click ends the modal wait, so the ShowModal
        // below returns.
        aboutBox->OKButton->Click();
    });
    aboutBox->ShowModal();
}

TEST_F(AboutBoxTest, ThePanelIsRaisedInsideALoweredEdge) {
    const WhileAboutBoxShown shown([&] {
        const QImage screen = ClientPixels(*aboutBox);
        const QRgb light = TColorToQColor(clBtnHighlight).rgb();
        const QRgb dark = TColorToQColor(clBtnShadow).rgb();
        const QRect panel = aboutBox->Panel1->Widget()->geometry();
        // Outer edge: dark above and left, light below and right; the inner
        // edge the other way round.
        EXPECT_EQ(screen.pixel(panel.left() + 20, panel.top()), dark);
        EXPECT_EQ(screen.pixel(panel.left(), panel.top() + 20), dark);
        EXPECT_EQ(screen.pixel(panel.left() + 20, panel.bottom()), light);
        EXPECT_EQ(screen.pixel(panel.right(), panel.top() + 20), light);
        EXPECT_EQ(screen.pixel(panel.left() + 20, panel.top() + 1), light);
        EXPECT_EQ(screen.pixel(panel.left() + 1, panel.top() + 20), light);
        EXPECT_EQ(screen.pixel(panel.left() + 20, panel.bottom() - 1), dark);
        EXPECT_EQ(screen.pixel(panel.right() - 1, panel.top() + 20), dark);
        aboutBox->OKButton->Click();
    });
    aboutBox->ShowModal();
}

// ---- showing and closing ---------------------------------------------------

TEST_F(AboutBoxTest, ShownModallyItHoldsTheOtherWindowsUntilItCloses) {
    // Both flags start at the values that fail the test, so a callback that never runs cannot
    // pass. They are read inside the callback because the other windows are disabled only during
    // the modal wait.
    bool otherWindowsEnabled = true;
    bool okFocused = false;
    const WhileAboutBoxShown shown([&] {
        otherWindowsEnabled =
            IsWindowEnabled(indexDialog->Handle()) || IsWindowEnabled(tutor->Handle());
        okFocused = aboutBox->ActiveControl() == aboutBox->OKButton;
        aboutBox->OKButton->Click();
    });
    // Clicking the tutor's About item opens the box modally and returns only after the box has
    // closed.
    tutor->About1->Click();
    EXPECT_FALSE(otherWindowsEnabled);
    EXPECT_TRUE(okFocused);
    EXPECT_FALSE(aboutBox->Visible());
    // The windows disabled for the modal wait must be enabled again once it ends.
    EXPECT_TRUE(IsWindowEnabled(indexDialog->Handle()));
    EXPECT_TRUE(IsWindowEnabled(tutor->Handle()));
}

struct Closing {
    const char* name;
    std::function<void(TAboutBox&)> close;
};

class AboutBoxClosingTest : public AboutBoxTest, public testing::WithParamInterface<Closing> {};

TEST_P(AboutBoxClosingTest, HidesTheBoxAndEndsTheModalWait) {
    const WhileAboutBoxShown shown([&] { GetParam().close(*aboutBox); });
    const TModalResult result = aboutBox->ShowModal();
    EXPECT_NE(result, mrAbort) << "the box was still waiting";
    EXPECT_FALSE(aboutBox->Visible());
}

// SC_CLOSE is sent and handled at once, while WM_CLOSE is posted and must be dispatched by the
// modal loop, so both paths are covered. Return and keypad Enter are distinct Qt keys.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxClosingTest,
    testing::Values(
        Closing{"OkClicked",
                [](TAboutBox& box) { QTest::mouseClick(box.OKButton->Widget(), Qt::LeftButton); }},
        Closing{"Enter", [](TAboutBox& box) { PressKey(box, Qt::Key_Return); }},
        Closing{"EnterOnTheKeypad", [](TAboutBox& box) { PressKey(box, Qt::Key_Enter); }},
        Closing{"CloseButtonOrSystemMenu",
                [](TAboutBox& box) { SendMessage(box.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        Closing{"CloseMessage", [](TAboutBox& box) { PostMessage(box.Handle(), WM_CLOSE, 0, 0); }}),
    [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

TEST_F(AboutBoxTest, EscDoesNothing) {
    bool shownAfterEsc = false;
    // Starting at mrAbort rather than mrNone makes the check fail if the callback never ran.
    TModalResult resultAfterEsc = mrAbort;
    const WhileAboutBoxShown shown([&] {
        PressKey(*aboutBox, Qt::Key_Escape);
        shownAfterEsc = aboutBox->Visible();
        resultAfterEsc = aboutBox->ModalResult();
        aboutBox->OKButton->Click();
    });
    aboutBox->ShowModal();
    EXPECT_TRUE(shownAfterEsc);
    EXPECT_EQ(resultAfterEsc, mrNone);
}

// ---- the same look every time ----------------------------------------------

TEST_F(AboutBoxTest, LooksTheSameAtEveryOpeningFromEitherWindow) {
    // The focus is not drawn in a window that is not active, so it is noted
    // apart from the pixels.
    std::vector<QImage> openings;
    std::vector<bool> okFocused;
    // Builds each opening's callback: it records pixels and focus first, then meddles, then closes
    // the box. meddle is captured by value because the returned lambda outlives the call that made
    // it.
    const auto grabThen = [&](std::function<void()> meddle) {
        return [&, meddle] {
            openings.push_back(ClientPixels(*aboutBox));
            okFocused.push_back(aboutBox->ActiveControl() == aboutBox->OKButton);
            meddle();
            SendMessage(aboutBox->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        };
    };
    {
        // From the index by a click on "&About"; a click on the panel, Tab
        // and Esc leave nothing behind for the next opening.
        const WhileAboutBoxShown shown(grabThen([&] {
            // The point (140, 150) lies inside Panel1's 281x161 area, so the click lands on the
            // panel and not on a child.
            QTest::mouseClick(aboutBox->Panel1->Widget(), Qt::LeftButton, {}, QPoint(140, 150));
            PressKey(*aboutBox, Qt::Key_Tab);
            PressKey(*aboutBox, Qt::Key_Escape);
        }));
        QTest::mouseClick(indexDialog->btnAbout->Widget(), Qt::LeftButton);
    }
    {
        // From the tutor's Help > "&About".
        const WhileAboutBoxShown shown(grabThen([] {}));
        // A WM_COMMAND carrying the item's command id takes the same path as choosing the menu
        // item.
        SendMessage(tutor->Handle(), WM_COMMAND, tutor->About1->Command(), 0);
    }
    {
        // From the index by Enter, which presses its default button.
        const WhileAboutBoxShown shown(grabThen([] {}));
        // The focus is put on btnAbout so that Return goes to the About button and no other.
        indexDialog->btnAbout->SetFocus();
        PressKey(*indexDialog, Qt::Key_Return);
    }

    // The first image must not be null, otherwise three failed grabs would compare equal. QImage
    // equality compares every pixel.
    ASSERT_EQ(openings.size(), 3u);
    EXPECT_FALSE(openings[0].isNull());
    EXPECT_EQ(openings[1], openings[0]) << "from the tutor";
    EXPECT_EQ(openings[2], openings[0]) << "from the index again";
    EXPECT_EQ(okFocused, std::vector<bool>(3, true));
}

} // namespace
