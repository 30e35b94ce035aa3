// The caption component: attaching to a form and detaching, its properties,
// and the message table of its window procedure.

#include "tests/caption/CaptionTestSupport.h"

#include "platform/vcl/Exception.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Navy and Grey are the default active and inactive begin colours, which the caption's top-left
// pixel shows.
constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF Red = RGB(255, 0, 0);

// The caption's top row is never covered by text, icon or buttons.
COLORREF CaptionLeftPixel(const CaptionedForm& f) {
    // The top-left pixel of the caption rectangle in window coordinates shows the gradient's begin
    // colour.
    const RECT caption = f.layout().CaptionRect;
    return WindowPixel(f.handle(), caption.left, caption.top);
}

std::size_t Count(const RecordingWindowProc& recorder, UINT msg) {
    return recorder.only(msg).size();
}

// ---- attaching ----------------------------------------------------------------

TEST(CaptionAttach, AnOwnerThatIsNoFormFailsAndKeepsNothing) {
    // A component that is not a form and a null owner both fail with the same message.
    TComponent notAForm(nullptr);
    for (TComponent* owner : {&notAForm, static_cast<TComponent*>(nullptr)}) {
        try {
            TZarnCaption caption(owner);
            FAIL() << "constructed without a form";
        } catch (const Exception& failure) {
            EXPECT_EQ(failure.Message(), "The ZarnCaption's owner must be a Form!");
        }
    }
    // The failed caption must not stay in its owner's component list.
    EXPECT_EQ(notAForm.ComponentCount(), 0);
}

TEST(CaptionAttach, AFailedAttachTouchesNoWindow) {
    TForm form(nullptr);
    const WNDPROC procedure = GetWindowProc(form.Handle());
    const LONG style = GetWindowLong(form.Handle(), GWL_STYLE);
    // The owner is itself owned by a form, but it is still not a form, so the constructor must
    // throw.
    TComponent notAForm(&form);
    EXPECT_THROW(TZarnCaption caption(&notAForm), Exception);
    EXPECT_EQ(GetWindowProc(form.Handle()), procedure);
    EXPECT_EQ(GetWindowLong(form.Handle(), GWL_STYLE), style);
    // The window text still follows the form's caption, so no text hook was left behind.
    form.SetCaption("Still the form's");
    EXPECT_EQ(GetWindowTextLength(form.Handle()), int(std::strlen("Still the form's")));
}

TEST(CaptionAttach, TakesTheSystemMenuStyleAwayAndTheCaptionTextOver) {
    CaptionedForm f;
    const LONG style = GetWindowLong(f.handle(), GWL_STYLE);
    // WS_SYSMENU is cleared and WS_CAPTION stays, and the form's caption still reads its text from
    // before the attach.
    EXPECT_EQ(style & WS_SYSMENU, 0);
    EXPECT_NE(style & WS_CAPTION, 0);
    EXPECT_EQ(f.form->Caption(), "Lesson");
}

TEST(CaptionAttach, DefaultsFollowTheFormsFont) {
    TForm form(nullptr);
    form.Font()->SetName("Comic Sans MS");
    form.Font()->SetHeight(-15);
    // The caption font copies the form font's name and height but drops its styles; the
    // application name font keeps the name and is only bold.
    form.Font()->SetStyle({fsItalic, fsUnderline});
    // No delete: the form owns the component and frees it.
    auto* caption = new TZarnCaption(&form); // owned by the form
    EXPECT_EQ(caption->CaptionFont()->Name(), "Comic Sans MS");
    EXPECT_EQ(caption->CaptionFont()->Height(), -15);
    EXPECT_TRUE(caption->CaptionFont()->Style().Empty());
    EXPECT_EQ(caption->ApplicationNameFont()->Name(), "Comic Sans MS");
    EXPECT_EQ(caption->ApplicationNameFont()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(caption->ActiveBeginColor(), clNavy);
    EXPECT_EQ(caption->ActiveEndColor(), clBlue);
    EXPECT_EQ(caption->ActiveFontColor(), clWhite);
    EXPECT_EQ(caption->InactiveBeginColor(), clGray);
    EXPECT_EQ(caption->InactiveEndColor(), clSilver);
    EXPECT_EQ(caption->InactiveFontColor(), clSilver);
    EXPECT_EQ(caption->NumColors(), 64);
    EXPECT_FALSE(caption->AutoSize());
    EXPECT_EQ(caption->ApplicationName(), "");
}

TEST(CaptionAttach, PaintsTheCaptionAtOnce) {
    CaptionedForm f;
    // A newly created form is not active, so the first paint uses the inactive begin colour.
    EXPECT_EQ(CaptionLeftPixel(f), Grey) << "an inactive form starts grey";
    EXPECT_TRUE(f.caption->CloseButton()->Visible());
}

// ---- detaching ------------------------------------------------------------------

TEST(CaptionDetach, PutsBackStyleProcedureAndHook) {
    // One set with the system menu and one without, so restoring the style is checked whether or
    // not WS_SYSMENU was set.
    for (const TBorderIcons icons : {TBorderIcons{biSystemMenu, biMinimize}, TBorderIcons{}}) {
        TForm form(nullptr);
        form.SetBorderIcons(icons);
        form.SetCaption("Before");
        const LONG style = GetWindowLong(form.Handle(), GWL_STYLE);
        const WNDPROC procedure = GetWindowProc(form.Handle());
        auto* caption = new TZarnCaption(&form); // owned by the form until deleted
        form.SetCaption("During");
        // Deleting the component detaches it from the form.
        delete caption;

        // The form is shown as well.
        EXPECT_EQ(GetWindowLong(form.Handle(), GWL_STYLE), style | LONG(WS_VISIBLE));
        EXPECT_EQ(GetWindowProc(form.Handle()), procedure);
        // The component has also left the form's component list.
        EXPECT_EQ(form.ComponentCount(), 0);
        // With the hook back the form's caption is the window text again.
        EXPECT_EQ(form.Caption(), "Before");
        form.SetCaption("After");
        char text[16] = {};
        GetWindowText(form.Handle(), text, int(sizeof text));
        EXPECT_STREQ(text, "After");
    }
}

TEST(CaptionDetach, TheFormIsShownWithItsOwnFramePaintingAgain) {
    CaptionedForm f;
    // Red inactive colours make the component's painting easy to tell from the form's own.
    f.caption->SetInactiveBeginColor(RGB(255, 0, 0));
    f.caption->SetInactiveEndColor(RGB(255, 0, 0));
    const RECT caption = f.layout().CaptionRect;
    ASSERT_EQ(WindowPixel(f.handle(), caption.left, caption.top), Red);
    f.DestroyCaption();
    EXPECT_TRUE(IsWindowVisible(f.handle()));
    SendMessage(f.handle(), WM_NCPAINT, 1, 0);
    // With the component gone, the frame's own painting covers the red.
    EXPECT_NE(WindowPixel(f.handle(), caption.left, caption.top), Red);
}

// ---- text messages ------------------------------------------------------------------

TEST(CaptionText, SettingTheCaptionKeepsTheWindowSystemsText) {
    CaptionedForm f;
    // WM_SETTEXT is answered with TRUE, and the length is that of "Variables", 9 characters.
    EXPECT_EQ(SendMessage(f.handle(), WM_SETTEXT, 0, LPARAM("Variables")), 1);
    EXPECT_EQ(f.form->Caption(), "Variables");
    EXPECT_EQ(SendMessage(f.handle(), WM_GETTEXTLENGTH, 0, 0), 9);
    f.form->SetCaption("Strings and more");
    EXPECT_EQ(f.form->Caption(), "Strings and more");
    char text[16] = {};
    GetWindowText(f.handle(), text, int(sizeof text));
    EXPECT_STREQ(text, "Lesson") << "the text the window had when the caption attached";
    // None of the three text messages reach the procedure behind.
    EXPECT_EQ(Count(f.behind, WM_SETTEXT), 0u);
    EXPECT_EQ(Count(f.behind, WM_GETTEXT), 0u);
    EXPECT_EQ(Count(f.behind, WM_GETTEXTLENGTH), 0u);
}

TEST(CaptionText, ScreenReadersHearTheCaptionWhileTheWindowTitleStays) {
    CaptionedForm f;
    QWidget* window = f.form->ContainerWidget()->window();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    for (const char* caption : {"Zeror Uvidozuvuz - Strings", "Variables"}) {
        f.form->SetCaption(caption);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), caption);
        // The accessible name follows each caption while the Qt window title stays the same.
        EXPECT_EQ(window->windowTitle().toStdString(), "Lesson");
    }
}

TEST(CaptionText, SettingTheCaptionRepaintsTheFrame) {
    CaptionedForm f;
    f.behind.log.clear();
    f.form->SetCaption("Control Structures");
    // At least one repaint; more than one is allowed.
    EXPECT_GE(Count(f.behind, WM_NCPAINT), 1u);
}

TEST(CaptionText, ANullTextEmptiesTheCaption) {
    CaptionedForm f;
    // A null text pointer is taken as an empty caption.
    EXPECT_EQ(SendMessage(f.handle(), WM_SETTEXT, 0, 0), 1);
    EXPECT_EQ(SendMessage(f.handle(), WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(CaptionText, GetTextFollowsTheBufferSize) {
    CaptionedForm f;
    f.form->SetCaption("Concatenation");
    const struct {
        WPARAM size;
        LRESULT result;
        const char* text;
    } cases[] = {
        {0, 0, "########"},
        {1, 0, ""},
        {5, 4, "Conc"},
        {13, 12, "Concatenatio"},
        {14, 13, "Concatenation"},
        {64, 13, "Concatenation"},
    };
    for (const auto& c : cases) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        // The terminator at index 8 makes an untouched buffer read "########".
        buffer[8] = '\0';
        EXPECT_EQ(SendMessage(f.handle(), WM_GETTEXT, c.size, LPARAM(buffer)), c.result)
            << "size " << c.size;
        EXPECT_STREQ(buffer, c.text) << "size " << c.size;
    }
}

// ---- activation ---------------------------------------------------------------------

TEST(CaptionActivation, NcActivateOffPaintsInactiveWithoutPassingOn) {
    CaptionedForm f;
    // Activates first so the caption starts navy.
    SendMessage(f.handle(), WM_NCACTIVATE, 1, 0);
    ASSERT_EQ(CaptionLeftPixel(f), Navy);
    f.behind.log.clear();
    // Deactivation is answered with 1 and painted grey here, without reaching the default
    // handling.
    EXPECT_EQ(SendMessage(f.handle(), WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(CaptionLeftPixel(f), Grey);
    EXPECT_EQ(Count(f.behind, WM_NCACTIVATE), 0u);
}

TEST(CaptionActivation, NcActivateOnPassesOnFirstThenPaintsActive) {
    CaptionedForm f;
    ASSERT_NE(GetActiveWindow(), f.handle());
    // The activation is passed on once and then painted navy, so the default frame painting cannot
    // cover it.
    EXPECT_EQ(SendMessage(f.handle(), WM_NCACTIVATE, 1, 0), 1);
    // The default handling repaints the frame as the (inactive) form; the
    // active picture came after it.
    EXPECT_EQ(Count(f.behind, WM_NCACTIVATE), 1u);
    EXPECT_EQ(CaptionLeftPixel(f), Navy);
}

TEST(CaptionActivation, ActivatePaintsByItsLowWordAndPassesOn) {
    CaptionedForm f;
    const struct {
        WPARAM wParam;
        COLORREF left;
    } cases[] = {{WA_ACTIVE, Navy},
                 {WA_INACTIVE, Grey},
                 {WA_CLICKACTIVE, Navy},
                 {MAKELPARAM(WA_INACTIVE, 1), Grey}};
    for (const auto& c : cases) {
        f.behind.log.clear();
        SendMessage(f.handle(), WM_ACTIVATE, c.wParam, 0);
        EXPECT_EQ(CaptionLeftPixel(f), c.left) << "wParam " << c.wParam;
        // Each WM_ACTIVATE is also passed on once.
        EXPECT_EQ(Count(f.behind, WM_ACTIVATE), 1u);
    }
}

TEST(CaptionActivation, TheActiveWindowIsTheActiveForm) {
    CaptionedForm f;
    CaptionedForm other;
    // A repaint of the frame paints the caption as the form's activity is,
    // whatever the caption showed before.
    const auto repaintAfterShowing = [](const CaptionedForm& form, bool shown) {
        // Paints the opposite of the real state first, so the pixel after WM_NCPAINT proves the
        // repaint follows the actual activation.
        form.paintCaption(shown);
        SendMessage(form.handle(), WM_NCPAINT, 1, 0);
        return CaptionLeftPixel(form);
    };
    SetActiveWindow(f.handle());
    EXPECT_EQ(CaptionLeftPixel(f), Navy);
    EXPECT_EQ(repaintAfterShowing(f, false), Navy);
    EXPECT_EQ(repaintAfterShowing(other, true), Grey);
    SetActiveWindow(other.handle());
    EXPECT_EQ(CaptionLeftPixel(f), Grey);
    EXPECT_EQ(repaintAfterShowing(f, true), Grey);
    EXPECT_EQ(repaintAfterShowing(other, false), Navy);
}

// ---- the rest of the table ------------------------------------------------------------

TEST(CaptionMessages, UnlistedAndNotifiedMessagesArePassedOnUnchanged) {
    CaptionedForm f;
    const struct {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {{WM_USER + 7, 3, 4},        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200)},
                 {WM_RBUTTONUP, 0, 5},       {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(9, 9)},
                 {WM_LBUTTONUP, 0, 6},       {WM_SYSCOMMAND, SC_MOVE, 7},
                 {WM_ACTIVATE, WA_ACTIVE, 0}};
    // Each of these is passed on once with wParam and lParam unchanged, including WM_ACTIVATE,
    // which is painted and then passed on.
    for (const auto& c : cases) {
        f.behind.log.clear();
        SendMessage(f.handle(), c.msg, c.wParam, c.lParam);
        const auto seen = f.behind.only(c.msg);
        ASSERT_EQ(seen.size(), 1u) << "message " << c.msg;
        EXPECT_EQ(seen[0].wParam, c.wParam);
        EXPECT_EQ(seen[0].lParam, c.lParam);
    }
}

TEST(CaptionMessages, DestroyReleasesTheButtonsAndIsPassedOn) {
    CaptionedForm f;
    const POINT closeCentre = CaptionedForm::buttonCentre(*f.caption->CloseButton());
    SendMessage(f.handle(), WM_DESTROY, 0, 0);
    EXPECT_EQ(Count(f.behind, WM_DESTROY), 1u);
    // WM_DESTROY frees all four buttons and removes them from the form's controls.
    EXPECT_EQ(f.caption->CloseButton(), nullptr);
    EXPECT_EQ(f.caption->MinimizeButton(), nullptr);
    EXPECT_EQ(f.caption->MaximizeButton(), nullptr);
    EXPECT_EQ(f.caption->HelpButton(), nullptr);
    EXPECT_EQ(f.form->ControlCount(), 0);

    // Nothing paints or takes a press where the close button was.
    f.caption->SetActiveBeginColor(RGB(255, 0, 0));
    f.caption->SetActiveEndColor(RGB(255, 0, 0));
    f.paintCaption(true);
    // The red caption now covers the old close button's centre, so no button is drawn there.
    EXPECT_EQ(WindowPixel(f.handle(), closeCentre.x, closeCentre.y), Red);
    f.behind.log.clear();
    f.nc(WM_NCLBUTTONDOWN, closeCentre);
    // A press where the button was is passed on like a plain caption press.
    EXPECT_EQ(Count(f.behind, WM_NCLBUTTONDOWN), 1u);
}

// ---- non-client paint -------------------------------------------------------------

// Looks at the region the caption hands on with WM_NCPAINT while it is alive.
struct RegionProbe {
    // The points to test against the handed-on region are in screen coordinates, because
    // WM_NCPAINT regions use them.
    std::vector<POINT> points; // screen coordinates
    std::vector<bool> inside;
    // The wParam last handed on, where 1 would mean the whole frame.
    WPARAM region = 0;
};

TEST(CaptionNcPaint, TheDefaultPaintingGetsTheFrameWithoutTheCaption) {
    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    RegionProbe probe;
    const WNDPROC formProcedure = GetWindowProc(form.Handle());
    // The probe wraps the form's procedure before the caption attaches, so it sees what the
    // caption passes on.
    SetWindowProc(form.Handle(), MakeWindowProcedure([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m == WM_NCPAINT) {
                          probe.region = w;
                          probe.inside.clear();
                          for (POINT p : probe.points)
                              probe.inside.push_back(PtInRegion(HRGN(w), p.x, p.y));
                      }
                      return CallWindowProc(formProcedure, h, m, w, l);
                  }));
    {
        TZarnCaption caption(&form);
        const RECT c = CaptionLayoutOf(form).CaptionRect;        // window coordinates
        // The form sits at (100, 100) and is 400 x 300, so window points are shifted by 100 and
        // (499, 399) is the bottom-right corner.
        probe.points = {{100 + c.left, 100 + c.top},             // caption, top-left
                        {100 + c.right - 1, 100 + c.bottom - 1}, // caption, bottom-right
                        {100, 100},                              // border corner
                        {100 + c.left, 100 + c.bottom},          // just below the caption
                        {499, 399}};                             // bottom-right corner
        const int before = CountLiveGdiObjects();

        SendMessage(form.Handle(), WM_NCPAINT, 1, 0);
        // The whole-frame value 1 is replaced by a region from which the caption is cut out, while
        // the border, the line under the caption and the far corner stay in it.
        EXPECT_NE(probe.region, WPARAM(1));
        EXPECT_EQ(probe.inside, (std::vector<bool>{false, false, true, true, true}));

        // A region of the frame's left half: the same cut from it.
        const HRGN leftHalf = CreateRectRgn(100, 100, 300, 400);
        SendMessage(form.Handle(), WM_NCPAINT, WPARAM(leftHalf), 0);
        // Given a region covering x 100..299, the caption is cut from that region, so the
        // bottom-right corner (499, 399) is now outside.
        EXPECT_EQ(probe.inside, (std::vector<bool>{false, false, true, true, false}));
        DeleteObject(leftHalf);
        // The GDI object count is unchanged after both paints, so the regions the caption made are
        // released.
        EXPECT_EQ(CountLiveGdiObjects(), before) << "region and context released";
    }
    // The caption was destroyed at the end of the block, so the form's own procedure can be put
    // back.
    SetWindowProc(form.Handle(), formProcedure);
}

TEST(CaptionNcPaint, TheCaptionShowsTheComponentsPictureAndTheBorderTheDefault) {
    CaptionedForm f;
    f.caption->SetInactiveBeginColor(RGB(255, 0, 0));
    f.caption->SetInactiveEndColor(RGB(255, 0, 0));
    // Paint stale colours everywhere, then let the frame be painted.
    const HDC dc = GetWindowDC(f.handle());
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT all{0, 0, 400, 200};
    // Green over the whole 400 x 200 window shows which parts the paint below covers.
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(f.handle(), dc);

    SendMessage(f.handle(), WM_NCPAINT, 1, 0);
    const RECT c = f.layout().CaptionRect;
    // Both ends of the caption's top row show the component's red.
    EXPECT_EQ(WindowPixel(f.handle(), c.left, c.top), Red);
    EXPECT_EQ(WindowPixel(f.handle(), c.right - 1, c.top), Red);
    EXPECT_NE(WindowPixel(f.handle(), 0, 0), RGB(0, 255, 0)) << "the border was painted";
    EXPECT_NE(WindowPixel(f.handle(), c.left, c.bottom), RGB(0, 255, 0))
        << "the line under the caption was painted";
}

// ---- properties -------------------------------------------------------------------

TEST(CaptionProperties, AnUnchangedValueRepaintsNothingAChangedOneRepaints) {
    CaptionedForm f;
    TZarnCaption& c = *f.caption;
    const struct {
        const char* name;
        std::function<void()> same;
        std::function<void()> changed;
    } cases[] = {
        {"ActiveBeginColor", [&] { c.SetActiveBeginColor(clNavy); },
         [&] { c.SetActiveBeginColor(clTeal); }},
        {"ActiveEndColor", [&] { c.SetActiveEndColor(clBlue); },
         [&] { c.SetActiveEndColor(clAqua); }},
        {"ActiveFontColor", [&] { c.SetActiveFontColor(clWhite); },
         [&] { c.SetActiveFontColor(clYellow); }},
        {"InactiveBeginColor", [&] { c.SetInactiveBeginColor(clGray); },
         [&] { c.SetInactiveBeginColor(clBlack); }},
        {"InactiveEndColor", [&] { c.SetInactiveEndColor(clSilver); },
         [&] { c.SetInactiveEndColor(clWhite); }},
        {"InactiveFontColor", [&] { c.SetInactiveFontColor(clSilver); },
         [&] { c.SetInactiveFontColor(clBlack); }},
        {"ApplicationName", [&] { c.SetApplicationName(""); },
         [&] { c.SetApplicationName("Ostrel"); }},
        {"NumColors", [&] { c.SetNumColors(64); }, [&] { c.SetNumColors(32); }},
        {"AutoSize", [&] { c.SetAutoSize(false); }, [&] { c.SetAutoSize(true); }},
    };
    for (const auto& property : cases) {
        f.behind.log.clear();
        // The same values are the defaults, so they cause no repaint; a new value repaints once,
        // and setting it again does not.
        property.same();
        EXPECT_EQ(Count(f.behind, WM_NCPAINT), 0u) << property.name;
        property.changed();
        EXPECT_EQ(Count(f.behind, WM_NCPAINT), 1u) << property.name;
        f.behind.log.clear();
        property.changed();
        EXPECT_EQ(Count(f.behind, WM_NCPAINT), 0u) << property.name << " again";
    }
}

TEST(CaptionProperties, AssigningAFontCopiesItAndAlwaysRepaints) {
    CaptionedForm f;
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-13);
    font.SetStyle({fsBold});
    TFont* own = f.caption->CaptionFont();
    for (int round = 0; round < 2; ++round) {
        f.behind.log.clear();
        // Font setters repaint every time, even with an identical font, so the counts are 1 and
        // then 2 in both rounds.
        f.caption->SetCaptionFont(font);
        EXPECT_EQ(Count(f.behind, WM_NCPAINT), 1u) << "round " << round;
        f.caption->SetApplicationNameFont(font);
        EXPECT_EQ(Count(f.behind, WM_NCPAINT), 2u) << "round " << round;
    }
    EXPECT_EQ(f.caption->CaptionFont(), own) << "the component keeps its own object";
    font.SetHeight(-20);
    // The font was copied: changing the source later does not reach the component.
    EXPECT_EQ(f.caption->CaptionFont()->Height(), -13);
    EXPECT_EQ(f.caption->ApplicationNameFont()->Name(), "Arial");
}

TEST(CaptionProperties, ChangingTheFontObjectItselfRepaintsNothing) {
    CaptionedForm f;
    f.behind.log.clear();
    f.caption->CaptionFont()->SetHeight(-20);
    f.caption->ApplicationNameFont()->SetName("Arial");
    // Changing the returned font objects directly does not repaint.
    EXPECT_EQ(Count(f.behind, WM_NCPAINT), 0u);
}

// ---- MDI forms ------------------------------------------------------------------------

TEST(CaptionMdi, AnMdiFormsCaptionIsItsWindowText) {
    FormSetup setup;
    setup.formStyle = fsMDIForm;
    CaptionedForm f(setup);
    f.behind.log.clear();
    // For an MDI form the caption is the window text, and setting it still repaints the frame.
    f.form->SetCaption("Frame");
    char text[16] = {};
    GetWindowText(f.handle(), text, int(sizeof text));
    EXPECT_STREQ(text, "Frame");
    EXPECT_EQ(f.form->Caption(), "Frame");
    EXPECT_GE(Count(f.behind, WM_NCPAINT), 1u);
}

TEST(CaptionLoaded, AnMdiChildHasItsFrameAndItsFrameFormRepainted) {
    const struct {
        TFormStyle childStyle;
        TWindowState childState;
        bool mdiFormPainted;
        bool childPainted;
    } cases[] = {{fsNormal, wsMaximized, false, false},
                 {fsMDIChild, wsNormal, false, true},
                 {fsMDIChild, wsMaximized, true, true}};
    for (const auto& c : cases) {
        FormSetup frameSetup;
        frameSetup.formStyle = fsMDIForm;
        CaptionedForm frame(frameSetup);
        FormSetup childSetup;
        childSetup.formStyle = c.childStyle;
        CaptionedForm child(childSetup);
        child.form->SetWindowState(c.childState);
        // Loaded posts WM_NCPAINT rather than sending it, so PeekMessage finds it in the queue. A
        // maximised normal form posts nothing, an MDI child posts to itself, and a maximised MDI
        // child also posts to its frame form.
        child.caption->Loaded();
        MSG msg;
        EXPECT_EQ(PeekMessage(&msg, frame.handle(), WM_NCPAINT, WM_NCPAINT, PM_REMOVE),
                  c.mdiFormPainted);
        EXPECT_EQ(PeekMessage(&msg, child.handle(), WM_NCPAINT, WM_NCPAINT, PM_REMOVE),
                  c.childPainted);
        if (c.childPainted) {
            // The message PeekMessage found last is the child's, posted with both parameters zero.
            EXPECT_EQ(msg.wParam, 0u);
            EXPECT_EQ(msg.lParam, 0);
        }
    }
}

} // namespace
