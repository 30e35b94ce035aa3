#include "platform/vcl/QtDialogService.h"

#include "platform/vcl/Modal.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int InputBoxMaxLength = 255;

QMessageBox::Icon IconFor(TMsgDlgType kind) {
    switch (kind) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonMapping {
    TMsgDlgBtn button;
    QMessageBox::StandardButton qtButton;
    int result;
};

// In the order the boxes show them.
constexpr std::array<ButtonMapping, 7> Buttons = {{
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
}};

// Closing a box counts as its Cancel, else its No, else its OK.
int ClosedResult(TMsgDlgButtons buttons) {
    if (buttons.Contains(mbCancel))
        return mrCancel;
    if (buttons.Contains(mbNo))
        return mrNo;
    return buttons.Contains(mbOK) ? mrOk : mrCancel;
}

// Boxes belong to the form the user is working in, the splash while the
// program starts, so the window system keeps them over it. A box that follows
// another one comes before the window system has handed the activation back
// to the form, so the form stays the owner until another one is active.
HWND BoxOwner() {
    if (const TForm* form = BoxesOwner())
        return form->Handle();
    static QPointer<QWidget> owner;
    if (const HWND active = GetActiveWindow(); IsWindowVisible(active))
        owner = FrameWidget(active);
    else if (owner && !owner->isVisible())
        owner = nullptr;
    return WindowFromWidget(owner);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// On X11, Qt names a window without a title after the application. A box
// whose title is empty shows an empty title bar all the same.
void KeepEmptyTitle(QWidget& box) {
    if (!box.windowTitle().isEmpty())
        return;
    // Other platforms, Qt's offscreen one among them, may answer with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto window = xcb_window_t(box.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        InternAtom(connection, "_NET_WM_NAME"),
                        InternAtom(connection, "UTF8_STRING"), 8, 0, "");
    xcb_flush(connection);
}

// Closing a box from its caption, its system menu or the desktop closes its
// dialog, which decides what that means (Esc's button, or Cancel).
WNDPROC BoxProcedure(QDialog& content) {
    return MakeWindowProcedure(
        [dialog = QPointer<QDialog>(&content)](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg != WM_CLOSE)
                return DefWindowProc(hwnd, msg, wParam, lParam);
            if (dialog)
                dialog->close();
            return LRESULT(0);
        });
}

// A dialog works out its size and its default button as it is first shown as
// a window (a message box only then). It does that unseen, before it moves
// into its box.
void LetDialogSetItselfUp(QDialog& content) {
    content.setAttribute(Qt::WA_DontShowOnScreen);
    content.show();
    content.hide();
    content.setAttribute(Qt::WA_DontShowOnScreen, false);
}

QPushButton* DefaultButton(const QDialog& content) {
    for (QPushButton* button : content.findChildren<QPushButton*>())
        if (button->isDefault())
            return button;
    return nullptr;
}

// The box's window: framed and captioned by the window system like the
// forms (a dialog frame with a close button only), as wide as its title needs
// and centred over its owner. The dialog that lays out the icon, text, field
// and buttons fills its client area.
class BoxWindow {
  public:
    BoxWindow(const QString& title, QDialog& content) : content_(content) {
        CreateWindowParams params;
        params.text = FromQString(title);
        params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        params.exStyle = WS_EX_DLGMODALFRAME;
        params.proc = BoxProcedure(content);
        handle_ = CreateWindowEx(params);
        LetDialogSetItselfUp(content);
        content.setParent(ClientWidget(handle_), Qt::Widget);
    }
    ~BoxWindow() {
        content_.setParent(nullptr);
        // Nothing of the box runs any more, so its window goes at once.
        const QPointer<QWidget> frame = FrameWidget(handle_);
        DestroyWindow(handle_);
        QCoreApplication::sendPostedEvents(frame, QEvent::DeferredDelete);
    }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    // Shows the box modally over owner, with the focus on focus (or on the
    // default button), and waits until its dialog is done.
    void run(HWND owner, QWidget* focus) {
        content_.show();
        place(owner);
        if (QWidget* first = focus ? focus : DefaultButton(content_))
            first->setFocus();
        QEventLoop loop;
        QObject::connect(&content_, &QDialog::finished, &loop, &QEventLoop::quit);
        const ModalScope modal(handle_, owner, BoxesOwner() ? ModalTo::OwnerOnly : ModalTo::AllForms);
        const OpenBox open(owner, content_);
        KeepEmptyTitle(*FrameWidget(handle_));
        ShowWindow(handle_, SW_SHOWNORMAL);
        loop.exec();
        ShowWindow(handle_, SW_HIDE);
    }

    // Closes the boxes that are open over owner.
    static void closeOver(HWND owner) {
        for (const auto& [boxOwner, dialog] : std::vector(openBoxes_))
            if (boxOwner == owner && dialog)
                dialog->reject();
    }

  private:
    // Known as open, over its owner, for as long as it lives.
    class OpenBox {
      public:
        OpenBox(HWND owner, QDialog& dialog) : dialog_(&dialog) { openBoxes_.emplace_back(owner, dialog_); }
        ~OpenBox() {
            std::erase_if(openBoxes_, [this](const auto& box) { return box.second == dialog_; });
        }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

      private:
        QPointer<QDialog> dialog_;
    };
    static inline std::vector<std::pair<HWND, QPointer<QDialog>>> openBoxes_;

    void place(HWND owner) {
        RECT window;
        RECT client;
        GetWindowRect(handle_, &window);
        GetClientRect(handle_, &client);
        const QSize content = content_.size();
        const int width = std::max(content.width() + window.width() - client.width(),
                                   WindowWidthForCaption(handle_));
        const int height = content.height() + window.height() - client.height();
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (IsWindowVisible(owner))
            GetWindowRect(owner, &area);
        const int left = std::clamp(area.left + (area.width() - width) / 2, 0,
                                    std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
        const int top = std::clamp(area.top + (area.height() - height) / 2, 0,
                                   std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
        SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(handle_, &client);
        const int contentWidth = std::min(client.width(), content_.maximumWidth());
        content_.setGeometry((client.width() - contentWidth) / 2, 0, contentWidth,
                             client.height());
    }

    QDialog& content_;
    HWND handle_;
};

// Ctrl+C copies a box as text, laid out as message boxes of the classic
// desktop copy themselves: title, message and buttons between rules.
void CopyBoxOnRequest(QMessageBox& box) {
    auto* copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, &box, [&box] {
        const QString rule = QStringLiteral("---------------------------\n");
        QStringList buttons;
        for (const QAbstractButton* button : box.buttons())
            buttons << button->text().remove(u'&');
        QGuiApplication::clipboard()->setText(rule + box.windowTitle() + u'\n' + rule + box.text() +
                                              u'\n' + rule + buttons.join(QStringLiteral("   ")) +
                                              u'\n' + rule);
    });
    box.addAction(copy);
}

} // namespace

int QtDialogService::messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                                TMsgDlgButtons buttons) {
    QMessageBox box(IconFor(kind), ToQString(title), ToQString(text));
    box.setTextFormat(Qt::PlainText);
    CopyBoxOnRequest(box);
    for (const ButtonMapping& mapping : Buttons)
        if (buttons.Contains(mapping.button))
            box.addButton(mapping.qtButton);
    if (buttons.Empty())
        box.addButton(QMessageBox::Ok);
    BoxWindow(box.windowTitle(), box).run(BoxOwner(), nullptr);
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonMapping& mapping : Buttons)
        if (mapping.qtButton == pressed)
            return mapping.result;
    return ClosedResult(buttons);
}

void QtDialogService::closeBoxesOf(TForm& form) {
    BoxWindow::closeOver(form.Handle());
}

std::optional<std::string> QtDialogService::inputBox(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& defaultText) {
    QDialog dialog;
    dialog.setWindowTitle(ToQString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* promptLabel = new QLabel(ToQString(prompt), &dialog);
    promptLabel->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(&dialog);
    edit->setMaxLength(InputBoxMaxLength);
    edit->setText(ToQString(defaultText));
    edit->selectAll();
    promptLabel->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(promptLabel);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    BoxWindow(dialog.windowTitle(), dialog).run(BoxOwner(), edit);
    if (dialog.result() != QDialog::Accepted)
        return std::nullopt;
    return FromQString(edit->text());
}
