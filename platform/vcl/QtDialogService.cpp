#include "platform/vcl/QtDialogService.h"

#include "platform/vcl/QtBridge.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include <xcb/xcb.h>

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
QWidget* BoxParent() {
    static QPointer<QWidget> owner;
    if (const HWND active = GetActiveWindow(); IsWindowVisible(active))
        owner = FrameWidget(active);
    else if (owner && !owner->isVisible())
        owner = nullptr;
    return owner;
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
    QMessageBox box(IconFor(kind), ToQString(title), ToQString(text), QMessageBox::NoButton,
                    BoxParent());
    box.setTextFormat(Qt::PlainText);
    CopyBoxOnRequest(box);
    KeepEmptyTitle(box);
    for (const ButtonMapping& mapping : Buttons)
        if (buttons.Contains(mapping.button))
            box.addButton(mapping.qtButton);
    if (buttons.Empty())
        box.addButton(QMessageBox::Ok);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const ButtonMapping& mapping : Buttons)
        if (mapping.qtButton == pressed)
            return mapping.result;
    return ClosedResult(buttons);
}

std::optional<std::string> QtDialogService::inputBox(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& defaultText) {
    QDialog dialog(BoxParent());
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
    edit->setFocus();
    KeepEmptyTitle(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQString(edit->text());
}
