/*
 * Wraps Qt push buttons as the button controls of the form layer. A Qt click reaches
 * TButton::Click through RunGuarded, and Click sets the form's modal result before the common
 * click handling. TBitBtn adds stock kinds with caption and glyph, a help kind that asks the
 * application for context help, and an icon built from the glyph with normal and disabled images.
 * TSpeedButton starts with empty bounds.
 */
#include "platform/vcl/Buttons.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Glyphs.h"
#include "platform/vcl/QtBridge.h"

#include "platform/vcl/FocusCue.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace {

// The style leaves the focus of small buttons unmarked; every focused button
// here shows a focus rectangle inside its bevel.
class FocusMarkingButton : public QPushButton {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        constexpr int Inset = 3;
        // The cue is painted after the style's own painting so that it lies on top, three pixels
        // inside each edge.
        PaintFocusCue(*this, rect().adjusted(Inset, Inset, -Inset, -Inset));
    }
};

} // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    auto* button = new FocusMarkingButton;
    SetWidget(button);
    // The button is the connection's context, so the connection ends with the widget. RunGuarded
    // keeps a failing handler's exception out of Qt's event loop.
    QObject::connect(button, &QPushButton::clicked, button,
                     [this] { RunGuarded([this] { Click(); }); });
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    static_cast<QPushButton*>(Widget())->setDefault(isDefault);
}

void TButton::Click() {
    // A button with a modal result sets it on its form before the common click handling runs. With
    // mrNone, or with no parent form, only that handling runs.
    if (modalResult_ != mrNone) {
        if (TForm* form = ParentForm())
            form->SetModalResult(modalResult_);
    }
    TWinControl::Click();
}

void TButton::TextChanged() {
    static_cast<QPushButton*>(Widget())->setText(ToQString(StoredText()));
}

// ---- TBitBtn ---------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
    // Every glyph change, including LoadFromXpm in SetKind, rebuilds the button's icon.
    glyph_.OnChange = [this](TObject*) { GlyphChanged(); };
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    // Only OK and Help change the button here; other kinds only record the kind. OK also becomes
    // the default button and puts mrOk on its form when clicked.
    switch (kind) {
    case bkOK:
        SetCaption("OK");
        glyph_.LoadFromXpm(CheckMarkGlyphXpm);
        SetModalResult(mrOk);
        SetDefault(true);
        break;
    case bkHelp:
        SetCaption("&Help");
        glyph_.LoadFromXpm(HelpGlyphXpm);
        break;
    default:
        break;
    }
}

void TBitBtn::Click() {
    if (kind_ == bkHelp) {
        // The nearest nonzero help context wins, the button's own first, then each parent's in
        // turn, and the click stops there. With none found, the help button acts as an ordinary
        // button.
        for (TControl* control = this; control; control = control->Parent()) {
            if (control->HelpContext() != 0) {
                if (Application)
                    Application->HelpContext(control->HelpContext());
                return;
            }
        }
    }
    TButton::Click();
}

void TBitBtn::GlyphChanged() {
    auto* button = static_cast<QPushButton*>(Widget());
    const QImage& image = glyph_.Image().image;
    if (image.isNull()) {
        button->setIcon(QIcon());
        return;
    }
    // A glyph twice as wide as high holds two images side by side: 32x16 gives a 16x16 normal
    // image and its 16x16 right half as the disabled one. Any other shape is used whole, with a
    // greyed copy for disabled.
    const bool sideBySide = image.width() == 2 * image.height();
    const int width = sideBySide ? image.height() : image.width();
    const QImage normal = image.copy(0, 0, width, image.height());
    const QImage disabled =
        sideBySide ? image.copy(width, 0, width, image.height()) : GreyedTwin(normal);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(normal.size());
}

// ---- TSpeedButton ----------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 0, 0);
}
