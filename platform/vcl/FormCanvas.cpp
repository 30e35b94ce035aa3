#include "platform/vcl/FormCanvas.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/KeyMap.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/Threads.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

TShiftState ShiftOf(const QMouseEvent& event) {
    TShiftState shift = ShiftFromModifiers(event.modifiers());
    if (event.buttons() & Qt::LeftButton)
        shift << ssLeft;
    if (event.buttons() & Qt::RightButton)
        shift << ssRight;
    if (event.buttons() & Qt::MiddleButton)
        shift << ssMiddle;
    return shift;
}

// The characters a key types that a program is told of: printable ones and
// Enter, Escape, Backspace and Tab.
int TypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c >= 32 || c == 13 || c == 27 || c == 8 || c == 9)
        return int(c);
    return 0;
}

} // namespace

class TFormCanvas::View : public QWidget {
  public:
    explicit View(TFormCanvas& canvas) : canvas_(canvas) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Nearest pixels only: a scaled screen shows the picture blocky and
        // exact, as the program drew it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        canvas_.picture_.ReadPresented([&](const QImage& image) {
            painter.fillRect(rect(), image.pixelColor(0, 0));
            painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
        });
    }

    void mousePressEvent(QMouseEvent* event) override {
        setFocus(Qt::MouseFocusReason);
        pressed_ = true;
        Report(canvas_.OnMouseDown, ButtonOf(event->button()), *event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        Report(canvas_.OnMouseUp, ButtonOf(event->button()), *event);
        // A press and its release on the picture are a click on the form.
        if (pressed_ && rect().contains(event->position().toPoint()) && canvas_.OnClick)
            RunGuarded([&] { canvas_.OnClick(&canvas_); });
        pressed_ = false;
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (canvas_.OnMouseMove) {
            const QPoint at = event->position().toPoint();
            RunGuarded([&] { canvas_.OnMouseMove(ShiftOf(*event), at.x(), at.y()); });
        }
    }

  private:
    void Report(const std::function<void(TMouseButton, TShiftState, int, int)>& handler, TMouseButton button,
                const QMouseEvent& event) {
        if (!handler)
            return;
        const QPoint at = event.position().toPoint();
        RunGuarded([&] { handler(button, ShiftOf(event), at.x(), at.y()); });
    }

    TFormCanvas& canvas_;
    bool pressed_ = false;
};

// Keys let go and characters typed anywhere in the canvas's window, whichever
// of its controls has the focus; key presses reach the form's own key-down
// handling as on any form.
class TFormCanvas::KeyWatch : public QObject {
  public:
    explicit KeyWatch(TFormCanvas& canvas) : canvas_(canvas) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        QWidget* own = canvas_.Widget();
        // Qt hands a key to the focused widget, then to its parents; only the
        // first counts.
        if (!own || widget->window() != own->window() || widget != QApplication::focusWidget())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyRelease) {
            const WORD code = VirtualKeyFromQtKey(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
            if (code && !key->isAutoRepeat() && canvas_.OnKeyUp)
                RunGuarded([&] { canvas_.OnKeyUp(code, ShiftFromModifiers(key->modifiers())); });
        } else if (const int character = TypedCharacter(*key); character && canvas_.OnKeyPress) {
            RunGuarded([&] { canvas_.OnKeyPress(character); });
        }
        return false;
    }

  private:
    TFormCanvas& canvas_;
};

TFormCanvas::TFormCanvas(TComponent* AOwner, TColor back)
    : TWinControl(AOwner),
      picture_(1, 1, back),
      repaintQueued_(std::make_shared<std::atomic<bool>>(false)) {
    SetWidget(new View(*this));
    picture_.OnPresent = [this] { Presented(); };
    keyWatch_ = std::make_unique<KeyWatch>(*this);
}

TFormCanvas::~TFormCanvas() {
    picture_.OnPresent = nullptr;
}

void TFormCanvas::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    picture_.Resize(width, height);
    picture_.Present();
}

void TFormCanvas::Presented() {
    if (repaintQueued_->exchange(true))
        return;
    // The canvas may be gone by the time the main thread gets there.
    QueueOnMainThread([widget = QPointer<QWidget>(Widget()), queued = repaintQueued_] {
        queued->store(false);
        if (widget)
            widget->update();
    });
}
