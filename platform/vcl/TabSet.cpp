/*
 * Backs TTabSet with a Qt tab bar. The tab list is a TStrings view that reads and edits the bar
 * directly. That view holds the control's selecting_ flag by reference and raises it around each
 * change the program makes, so the bar's currentChanged signal reaches OnClick only for the user's
 * own selections. Tab colours live in a style sheet that is rebuilt whenever the font or either
 * tab colour changes.
 */
#include "platform/vcl/TabSet.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/QtBridge.h"

#include <QTabBar>

namespace {

// The cast holds only because the constructor installs a QTabBar as the widget.
QTabBar* BarOf(const TTabSet& tabSet) {
    return static_cast<QTabBar*>(tabSet.Widget());
}

class TabSetTabs : public TStrings {
  public:
    explicit TabSetTabs(QTabBar* bar, bool& selecting) : bar_(bar), selecting_(selecting) {}

    int Count() const override { return bar_->count(); }
    std::string Strings(int index) const override { return FromQString(bar_->tabText(index)); }

    void Insert(int index, const std::string& tab) override {
        // Inserting into an empty bar, or before the current tab, moves the current index and
        // emits currentChanged; the raised flag keeps that from firing OnClick.
        selecting_ = true;
        bar_->insertTab(index, ToQString(tab));
        selecting_ = false;
    }

    void Delete(int index) override {
        selecting_ = true;
        bar_->removeTab(index);
        selecting_ = false;
    }

    void Clear() override {
        // Removing from the end means the remaining indices never shift during the loop.
        while (Count() > 0)
            Delete(Count() - 1);
    }

  private:
    QTabBar* bar_;
    bool& selecting_;
};

QString ColorName(TColor color) {
    return TColorToQColor(color).name();
}

} // namespace

TTabSet::TTabSet(TComponent* AOwner) : TWinControl(AOwner) {
    auto* bar = new QTabBar;
    bar->setShape(QTabBar::RoundedSouth);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    // ApplyTabColors does nothing until tabs_ is set, so the call at the end of the constructor
    // applies the first colours.
    tabs_ = std::make_unique<TabSetTabs>(bar, selecting_);
    SetWidget(bar);
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this] {
        // Index changes made inside a selecting_ window are dropped here; only the rest reach
        // Click.
        if (!selecting_)
            RunGuarded([this] { Click(); });
    });
    ApplyTabColors();
}

TTabSet::~TTabSet() = default;

int TTabSet::TabIndex() const {
    return BarOf(*this)->currentIndex();
}

void TTabSet::SetTabIndex(int index) {
    // With 3 tabs, only 0 to 2 are taken; -1 or 3 leave the selection untouched.
    if (index < 0 || index >= tabs_->Count())
        return;
    selecting_ = true;
    BarOf(*this)->setCurrentIndex(index);
    selecting_ = false;
}

void TTabSet::SetSelectedColor(TColor color) {
    selectedColor_ = color;
    ApplyTabColors();
}

void TTabSet::SetUnselectedColor(TColor color) {
    unselectedColor_ = color;
    ApplyTabColors();
}

void TTabSet::ApplyFont() {
    TWinControl::ApplyFont();
    ApplyTabColors();
}

void TTabSet::ApplyTabColors() {
    if (!tabs_)
        return;
    const QString text = ColorName(Font()->Color());
    // The font colour is used for all tab text, the unselected colour as every tab's background,
    // and the selected colour overrides that background for the current tab.
    BarOf(*this)->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 2px 5px; color: %1; background: %2; }"
                       "QTabBar::tab:selected { background: %3; }")
            .arg(text, ColorName(unselectedColor_), ColorName(selectedColor_)));
}
