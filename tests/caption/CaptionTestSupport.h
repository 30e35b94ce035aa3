#pragma once
// Helpers of the caption tests: a form with a gradient caption attached and a
// recording window procedure chained behind the caption (it sees what the
// caption passes on), a scripted system menu, a virtual clock and pixels.

#include "caption/zarnCap.h"
#include "platform/win/Clock.h"
#include "tests/platform/WinTestWindow.h"

#include <QCoreApplication>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The title bar of a form with a caption attached, as it is now: the layout
// the caption paints and hit-tests by.
inline TCaptionLayout CaptionLayoutOf(const TForm& form) {
    RECT window;
    GetWindowRect(form.Handle(), &window);
    return CaptionLayoutFor(form.BorderStyle(), form.BorderIcons(), IsIconic(form.Handle()),
                            window.width());
}

// Has the caption paint the title bar as active or inactive, as the window
// system asks when the form's activation changes.
inline void PaintCaptionAs(HWND hwnd, bool active) {
    SendMessage(hwnd, WM_NCACTIVATE, WPARAM(active), 0);
}

struct FormSetup {
    TFormBorderStyle border = bsSizeable;
    TBorderIcons icons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle = fsNormal;
    RECT bounds{100, 100, 500, 300}; // screen coordinates of the whole window
    std::string caption = "Lesson";
    // Messages the recorder keeps from the form, so that a system command is
    // seen without the form acting on it.
    std::vector<UINT> swallowed{WM_SYSCOMMAND};
};

class CaptionedForm {
  public:
    explicit CaptionedForm(const FormSetup& setup = {}) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBorderStyle(setup.border);
        form->SetBorderIcons(setup.icons);
        form->SetFormStyle(setup.formStyle);
        form->SetBounds(setup.bounds.left, setup.bounds.top, setup.bounds.width(),
                        setup.bounds.height());
        form->SetCaption(setup.caption);
        behind.attach(form->Handle(), setup.swallowed);
        caption = new TZarnCaption(form.get()); // owned by the form
    }
    ~CaptionedForm() {
        // The caption goes first: it holds the recorder as the procedure it
        // passes messages on to.
        DestroyCaption();
    }
    CaptionedForm(const CaptionedForm&) = delete;
    CaptionedForm& operator=(const CaptionedForm&) = delete;

    void DestroyCaption() {
        delete caption;
        caption = nullptr;
    }

    HWND handle() const { return form->Handle(); }
    RECT windowRect() const {
        RECT rect;
        GetWindowRect(handle(), &rect);
        return rect;
    }
    // A point in window coordinates as a message's screen point.
    LPARAM screenPoint(POINT windowPoint) const {
        const RECT rect = windowRect();
        return MAKELPARAM(rect.left + windowPoint.x, rect.top + windowPoint.y);
    }
    POINT toScreen(POINT windowPoint) const {
        const RECT rect = windowRect();
        return {rect.left + windowPoint.x, rect.top + windowPoint.y};
    }
    // Sends a non-client mouse message over a point in window coordinates.
    LRESULT nc(UINT msg, POINT windowPoint, int hit = HTCAPTION) const {
        return SendMessage(handle(), msg, WPARAM(hit), screenPoint(windowPoint));
    }
    TCaptionLayout layout() const { return CaptionLayoutOf(*form); }
    void paintCaption(bool active) const { PaintCaptionAs(handle(), active); }
    // The middle of the caption text box, clear of icon and buttons.
    POINT textPoint() const {
        const RECT text = layout().TextRect;
        return {(text.left + text.right) / 2, (text.top + text.bottom) / 2};
    }
    static POINT buttonCentre(const TZarnCaptionSystemButton& button) {
        const TButtonBounds& b = button.ButtonBounds;
        return {b.Left + b.Width / 2, b.Top + b.Height / 2};
    }
    std::vector<WPARAM> sysCommands() const {
        std::vector<WPARAM> commands;
        for (const auto& entry : behind.only(WM_SYSCOMMAND))
            commands.push_back(entry.wParam);
        return commands;
    }

    std::unique_ptr<TForm> form;
    RecordingWindowProc behind;
    TZarnCaption* caption = nullptr;
};

inline COLORREF WindowPixel(HWND hwnd, int x, int y) {
    const HDC dc = GetWindowDC(hwnd);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
}

inline void DeliverPostedMessages() {
    QCoreApplication::sendPostedEvents();
}

// Answers the system menu at once and keeps what it was shown: where, the
// state of the window commands and the default item.
class ScriptedSystemMenu : public PopupMenuRunner {
  public:
    ScriptedSystemMenu() { InstallPopupMenuRunner(this); }
    ~ScriptedSystemMenu() override { InstallPopupMenuRunner(nullptr); }
    ScriptedSystemMenu(const ScriptedSystemMenu&) = delete;
    ScriptedSystemMenu& operator=(const ScriptedSystemMenu&) = delete;

    UINT run(HMENU menu, POINT position, HWND owner) override {
        ++opened;
        shownAt = position;
        shownOwner = owner;
        greyed.clear();
        states.clear();
        for (UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
            states[command] = GetMenuState(menu, command, MF_BYCOMMAND);
            greyed[command] = (states[command] & MF_GRAYED) != 0;
        }
        defaultItem = GetMenuDefaultItem(menu);
        if (whileOpen)
            whileOpen();
        return answer;
    }

    UINT answer = 0;
    std::function<void()> whileOpen;
    int opened = 0;
    POINT shownAt;
    HWND shownOwner = nullptr;
    std::map<UINT, bool> greyed;
    std::map<UINT, UINT> states; // the whole state of each window command
    int defaultItem = -1;
};

class ScopedVirtualClock {
  public:
    ScopedVirtualClock() { InstallClock(&clock); }
    ~ScopedVirtualClock() { InstallClock(nullptr); }
    ScopedVirtualClock(const ScopedVirtualClock&) = delete;
    ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
    VirtualClock clock;
};
