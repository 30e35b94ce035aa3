/*
 * Shows a parsed HelpFile in two panes: a search pane that lists topics and a TopicBrowser that
 * renders the chosen topic. Every topic is reached through a help:<id> URL: ShowTopic sets that
 * URL as the browser's source, loadResource turns it back into a topic with FindById and builds
 * its HTML with TopicHtml, and sourceChanged then updates the title through TopicChanged. The
 * search field drives SearchAllTopics, which fills the list from HelpFile::Search, and choosing a
 * list item opens its topic through ShowTopic. The text size is one index into TextSizes, moved by
 * the toolbar actions and by Ctrl+wheel and applied as the browser's font.
 */
#include "platform/vcl/HelpViewer.h"

#include "platform/vcl/QtBridge.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Serves as the window title, the accessible name and, in TopicChanged, the title that marks the
// contents topic.
const QString ViewerTitle = QStringLiteral("Ostrel Help");
// TopicBrowser resolves only URLs with this scheme itself; it hands every other URL to
// QTextBrowser's own loading.
const QString TopicScheme = QStringLiteral("help");

// Point sizes the text steps through; the reader starts at DefaultSizeIndex.
constexpr std::array<int, 14> TextSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48};
// Index 4 is 12 points, which is where Ctrl+0 returns the text.
constexpr std::size_t DefaultSizeIndex = 4;
constexpr int PaneMargin = 6;

// The help file is Latin-1, whatever encoding the rest of the program uses.
QString HelpText(const std::string& text) {
    // Latin-1 maps each byte to the character with the same code, 0 to 255, so every byte string
    // converts and converts back unchanged.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
std::string ToHelpText(const QString& text) {
    // Characters above 0xFF cannot survive toLatin1, so search text is checked with FitsHelpText
    // before it gets here.
    return text.toLatin1().toStdString();
}
// A search word with a character outside Latin-1 is in no topic.
bool FitsHelpText(const QString& text) {
    // For example "café" fits, since é is 0xE9, but a word holding "€" (U+20AC) does not, and
    // SearchAllTopics then shows an empty list.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QUrl TopicUrl(const HelpTopic& topic) {
    QUrl url;
    url.setScheme(TopicScheme);
    // The id becomes the URL path, and TopicAt reads that path back to look the topic up.
    url.setPath(HelpText(topic.id));
    return url;
}

QString SpansHtml(const std::vector<HelpSpan>& spans) {
    QString html;
    for (const auto& span : spans) {
        const auto text = HelpText(span.text).toHtmlEscaped();
        switch (span.kind) {
        case HelpSpan::Kind::Text:
            html += text;
            break;
        case HelpSpan::Kind::Strong:
            html += QStringLiteral("<b>%1</b>").arg(text);
            break;
        case HelpSpan::Kind::Link:
            // A link span with text "Files" and target "open" becomes <a
            // href="help:open">Files</a>, which the browser then follows back into loadResource.
            html += QStringLiteral("<a href=\"%1:%2\">%3</a>")
                        .arg(TopicScheme, HelpText(span.target), text);
            break;
        }
    }
    return html;
}

// Consecutive list items of one kind share one list element.
QString TopicHtml(const HelpTopic& topic) {
    QString html = QStringLiteral("<h1>%1</h1>").arg(HelpText(topic.title).toHtmlEscaped());
    // Holds the tag of the list element now open, "ul" or "ol", or stays empty while no list is
    // open.
    QString openList;
    auto closeList = [&] {
        if (!openList.isEmpty())
            html += QStringLiteral("</%1>").arg(openList);
        openList.clear();
    };
    for (const auto& block : topic.blocks) {
        const auto content = SpansHtml(block.spans);
        QString list;
        if (block.kind == HelpBlock::Kind::BulletItem)
            list = QStringLiteral("ul");
        else if (block.kind == HelpBlock::Kind::NumberedItem)
            list = QStringLiteral("ol");
        // A change of list kind closes the old element first. For example, the blocks Bullet,
        // Bullet, Numbered, Paragraph give <ul><li/><li/></ul><ol><li/></ol><p/>.
        if (list != openList) {
            closeList();
            if (!list.isEmpty())
                html += QStringLiteral("<%1>").arg(list);
            openList = list;
        }
        if (!list.isEmpty())
            html += QStringLiteral("<li>%1</li>").arg(content);
        else if (block.kind == HelpBlock::Kind::Heading)
            html += QStringLiteral("<h2>%1</h2>").arg(content);
        else
            html += QStringLiteral("<p>%1</p>").arg(content);
    }
    // Closes a list left open when the topic ends with an item.
    closeList();
    return html;
}

} // namespace

// The topic pane. Topics are addressed as help:<id>, so the browser's own
// history gives Back and Forward, and Tab and Enter reach the links.
class TopicBrowser : public QTextBrowser {
  public:
    // file_ refers to the viewer's own file_, which the viewer initialises before it builds this
    // browser.
    TopicBrowser(const HelpFile& file, std::function<void(int)> onZoomWheel)
        : file_(file), onZoomWheel_(std::move(onZoomWheel)) {}

    // Null for other schemes and for ids that the file does not hold.
    const HelpTopic* TopicAt(const QUrl& url) const {
        return url.scheme() == TopicScheme ? file_.FindById(ToHelpText(url.path())) : nullptr;
    }

    // setSource asks here for the document: a known topic yields its HTML string and an unknown id
    // yields an empty QVariant.
    QVariant loadResource(int type, const QUrl& url) override {
        if (url.scheme() != TopicScheme)
            return QTextBrowser::loadResource(type, url);
        const auto* topic = TopicAt(url);
        return topic ? TopicHtml(*topic) : QVariant();
    }

  protected:
    // Ctrl+wheel goes through the viewer's size steps rather than the text
    // edit's own zoom, so Ctrl+0 can undo it.
    void wheelEvent(QWheelEvent* event) override {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QTextBrowser::wheelEvent(event);
            return;
        }
        // wheelTurn_ keeps what is left of partial turns. With a step of 120, three deltas of 40
        // give 0, 0, then 1 step, and -130 gives -1 step and leaves -10, because integer division
        // truncates toward zero.
        wheelTurn_ += event->angleDelta().y();
        const int steps = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
        wheelTurn_ -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (steps != 0)
            onZoomWheel_(steps);
        // Accepting the event stops the browser from scrolling on a Ctrl+wheel turn.
        event->accept();
    }

  private:
    const HelpFile& file_;
    std::function<void(int)> onZoomWheel_;
    int wheelTurn_ = 0;
};

HelpViewer::HelpViewer(HelpFile file) : file_(std::move(file)), textSizeIndex_(DefaultSizeIndex) {
    setObjectName(QStringLiteral("helpViewer"));
    setAccessibleName(ViewerTitle);
    setWindowTitle(ViewerTitle);

    // The search pane goes in first, so it sits on the left. Stretch factor 1 on index 1 gives any
    // extra width to the topic pane.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(BuildSearchPane());
    splitter->addWidget(BuildTopicPane());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 540});
    setCentralWidget(splitter);
    statusBar()->setAccessibleName(tr("Status"));

    // BuildActions must come after BuildTopicPane, since it connects to browser_'s signals.
    // SearchAllTopics({}) needs searchField_ and topicList_ to exist, and with the field still
    // empty it lists every topic.
    BuildActions();
    SearchAllTopics({});
    ApplyTextSize();
    // HelpWindow reads this size to fit its frame around the viewer.
    resize(780, 560);
    browser_->setFocus();
}

HelpViewer::~HelpViewer() = default;

QWidget* HelpViewer::BuildTopicPane() {
    auto* pane = new QWidget;
    browser_ = new TopicBrowser(file_, [this](int steps) { ChangeTextSize(steps); });
    browser_->setObjectName(QStringLiteral("topicText"));
    browser_->setAccessibleDescription(
        tr("The help topic. Tab moves from link to link, Enter follows a link."));
    // The match found stays visible while the focus is in the find field.
    auto palette = browser_->palette();
    // Copies the active highlight colours into the inactive group, so that a selection looks the
    // same with or without focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    browser_->setPalette(palette);
    // The browser signals a new topic before source() names it.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& url) { TopicChanged(browser_->TopicAt(url)); });
    // Fires as the pointer or Tab reaches a link. Links that name no known topic clear the status
    // message.
    connect(browser_, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) {
                const auto* topic = browser_->TopicAt(url);
                statusBar()->showMessage(topic ? tr("Go to: %1").arg(HelpText(topic->title))
                                               : QString());
            });

    findField_ = new QLineEdit;
    findField_->setObjectName(QStringLiteral("findField"));
    findField_->setAccessibleName(tr("Find in this topic"));
    findField_->setPlaceholderText(tr("Find in this topic (Ctrl+F)"));
    findField_->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(tr("&Find:"));
    findLabel->setBuddy(findField_);
    findStatus_ = new QLabel;
    findStatus_->setObjectName(QStringLiteral("findStatus"));
    findStatus_->setAccessibleName(tr("Find result"));
    connect(findField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing refines the match in place instead of jumping past it.
        auto cursor = browser_->textCursor();
        // Collapses the selection to its start, so the next find begins at the current match. For
        // example, "con" stays on the same spot when it grows to "cont".
        cursor.setPosition(cursor.selectionStart());
        browser_->setTextCursor(cursor);
        if (text.isEmpty())
            findStatus_->clear();
        else
            FindFromFindField(false);
    });
    // Enter finds the next match, because the current one is selected and the search begins after
    // it.
    connect(findField_, &QLineEdit::returnPressed, this, [this] { FindFromFindField(false); });

    auto* findBar = new QHBoxLayout;
    findBar->addWidget(findLabel);
    findBar->addWidget(findField_, 1);
    findBar->addWidget(findStatus_);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, PaneMargin, PaneMargin, PaneMargin);
    layout->addWidget(browser_, 1);
    layout->addLayout(findBar);
    return pane;
}

QWidget* HelpViewer::BuildSearchPane() {
    auto* pane = new QWidget;
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setAccessibleName(tr("Search all topics"));
    searchField_->setPlaceholderText(tr("Words to look for (Ctrl+S)"));
    searchField_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(tr("&Search all topics:"));
    searchLabel->setBuddy(searchField_);
    // textChanged, unlike textEdited, fires on setText too, so the setText in SearchAllTopics also
    // refreshes the list.
    connect(searchField_, &QLineEdit::textChanged, this, &HelpViewer::SearchAllTopics);
    connect(searchField_, &QLineEdit::returnPressed, this, [this] {
        // Enter moves to the first result and focuses the list, and does nothing when the list is
        // empty.
        if (topicList_->count() == 0)
            return;
        topicList_->setCurrentRow(0);
        topicList_->setFocus();
    });

    topicList_ = new QListWidget;
    topicList_->setObjectName(QStringLiteral("topicList"));
    listCaption_ = new QLabel;
    listCaption_->setObjectName(QStringLiteral("topicListCaption"));
    listCaption_->setBuddy(topicList_);
    listCaption_->setWordWrap(true);
    connect(topicList_, &QListWidget::itemActivated, this, &HelpViewer::OpenListedTopic);
    connect(topicList_, &QListWidget::itemClicked, this, &HelpViewer::OpenListedTopic);
    connect(topicList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        statusBar()->showMessage(item ? item->toolTip() : QString());
    });

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(PaneMargin, PaneMargin, 0, PaneMargin);
    layout->addWidget(searchLabel);
    layout->addWidget(searchField_);
    layout->addWidget(listCaption_);
    layout->addWidget(topicList_, 1);
    return pane;
}

void HelpViewer::BuildActions() {
    auto* toolbar = addToolBar(tr("Help toolbar"));
    toolbar->setObjectName(QStringLiteral("helpToolbar"));
    toolbar->setAccessibleName(tr("Help toolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The tooltip shows only the first shortcut. Adding the action to the widget makes its
    // shortcuts work even when the toolbar does not show it.
    auto makeAction = [this](const QString& objectName, const QString& text,
                             QList<QKeySequence> keys, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(objectName);
        action->setShortcuts(keys);
        if (!keys.isEmpty())
            action->setToolTip(QStringLiteral("%1 (%2)").arg(
                text, keys.front().toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, slot);
        QWidget::addAction(action);
        return action;
    };
    auto* contents = makeAction(QStringLiteral("contentsAction"), tr("Contents"),
                                {QKeySequence(Qt::ALT | Qt::Key_Home)}, [this] { ShowContents(); });
    auto* back = makeAction(QStringLiteral("backAction"), tr("Back"),
                            QKeySequence::keyBindings(QKeySequence::Back), [this] { GoBack(); });
    auto* forward =
        makeAction(QStringLiteral("forwardAction"), tr("Forward"),
                   QKeySequence::keyBindings(QKeySequence::Forward), [this] { GoForward(); });
    auto* smaller = makeAction(QStringLiteral("smallerTextAction"), tr("Smaller text"),
                               QKeySequence::keyBindings(QKeySequence::ZoomOut),
                               [this] { ChangeTextSize(-1); });
    // Adds Ctrl with the = key to the platform's zoom-in bindings.
    auto* larger = makeAction(QStringLiteral("largerTextAction"), tr("Larger text"),
                              QKeySequence::keyBindings(QKeySequence::ZoomIn)
                                  << QKeySequence(Qt::CTRL | Qt::Key_Equal),
                              [this] { ChangeTextSize(1); });
    makeAction(QStringLiteral("resetTextAction"), tr("Normal text size"),
               {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { ResetTextSize(); });
    makeAction(QStringLiteral("findAction"), tr("Find in topic"),
               QKeySequence::keyBindings(QKeySequence::Find), [this] {
                   findField_->setFocus(Qt::ShortcutFocusReason);
                   findField_->selectAll();
               });
    makeAction(QStringLiteral("findNextAction"), tr("Find next"),
               QKeySequence::keyBindings(QKeySequence::FindNext),
               [this] { FindFromFindField(false); });
    makeAction(QStringLiteral("findPreviousAction"), tr("Find previous"),
               QKeySequence::keyBindings(QKeySequence::FindPrevious),
               [this] { FindFromFindField(true); });
    makeAction(QStringLiteral("searchAction"), tr("Search all topics"),
               {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_K)}, [this] {
                   searchField_->setFocus(Qt::ShortcutFocusReason);
                   searchField_->selectAll();
               });
    // Closes the top-level window that holds the viewer.
    makeAction(QStringLiteral("closeAction"), tr("Close help"), {QKeySequence(Qt::Key_Escape)},
               [this] { window()->close(); });

    contents->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    // Back and Forward start disabled, and the browser's history signals enable them once there is
    // somewhere to go.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    toolbar->addAction(contents);
    toolbar->addAction(back);
    toolbar->addAction(forward);
    toolbar->addSeparator();
    toolbar->addAction(smaller);
    toolbar->addAction(larger);
}

// Derived from the browser's source URL, so it is null before any topic has been shown.
const HelpTopic* HelpViewer::CurrentTopic() const {
    return browser_->TopicAt(browser_->source());
}

void HelpViewer::ShowTopic(const HelpTopic& topic) {
    browser_->setSource(TopicUrl(topic));
}

// When the file marks no contents topic, nothing changes.
void HelpViewer::ShowContents() {
    if (const auto* contents = file_.Contents())
        ShowTopic(*contents);
}

void HelpViewer::GoBack() {
    browser_->backward();
}

void HelpViewer::GoForward() {
    browser_->forward();
}

// With no topic or an empty title, the caption is just ViewerTitle.
void HelpViewer::TopicChanged(const HelpTopic* topic) {
    const auto title = topic ? HelpText(topic->title) : QString();
    // The contents topic is titled as the help itself.
    setWindowTitle(title.isEmpty() || title == ViewerTitle
                       ? ViewerTitle
                       : ViewerTitle + QStringLiteral(" - ") + title);
    browser_->setAccessibleName(tr("Topic: %1").arg(title));
    findStatus_->clear();
}

bool HelpViewer::FindInTopic(const QString& text, bool backwards) {
    if (text.isEmpty())
        return false;
    // The search starts at the cursor. If it finds nothing, the cursor moves to the start (or to
    // the end when searching backwards) and the search runs once more, so false means the text is
    // nowhere in the topic.
    const auto flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(text, flags))
        return true;
    auto cursor = browser_->textCursor();
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(cursor);
    return browser_->find(text, flags);
}

void HelpViewer::FindFromFindField(bool backwards) {
    const auto text = findField_->text();
    // An empty field takes the focus instead of searching.
    if (text.isEmpty()) {
        findField_->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    findStatus_->setText(FindInTopic(text, backwards) ? QString() : tr("Not found"));
}

void HelpViewer::SearchAllTopics(const QString& query) {
    // The field's change signal brings the query back here.
    if (searchField_->text() != query) {
        searchField_->setText(query);
        return;
    }
    topicList_->clear();
    auto addItem = [this](const HelpTopic& topic, const std::string& excerpt) {
        auto* item = new QListWidgetItem(HelpText(topic.title), topicList_);
        item->setData(Qt::UserRole, HelpText(topic.id));
        item->setToolTip(HelpText(excerpt));
        item->setData(Qt::AccessibleDescriptionRole, HelpText(excerpt));
    };
    // A query of only spaces counts as empty and lists all topics.
    if (query.trimmed().isEmpty()) {
        for (const auto& topic : file_.Topics())
            addItem(topic, {});
        listCaption_->setText(tr("&All topics:"));
    } else {
        // Each hit's topic points into file_, which lives as long as the viewer.
        const auto hits =
            FitsHelpText(query) ? file_.Search(ToHelpText(query)) : std::vector<HelpSearchHit>{};
        for (const auto& hit : hits)
            addItem(*hit.topic, hit.excerpt);
        listCaption_->setText(hits.empty()       ? tr("No topic holds all of these words.")
                              : hits.size() == 1 ? tr("1 topic found:")
                                                 : tr("%1 topics found:").arg(hits.size()));
    }
    // Removes the mnemonic marker, so "&All topics:" becomes "All topics:".
    topicList_->setAccessibleName(listCaption_->text().remove(QLatin1Char('&')));
}

void HelpViewer::OpenListedTopic(QListWidgetItem* item) {
    if (!item)
        return;
    // The id stored under Qt::UserRole is converted back to Latin-1 for the lookup, and an id that
    // is no longer found opens nothing.
    if (const auto* topic = file_.FindById(ToHelpText(item->data(Qt::UserRole).toString())))
        ShowTopic(*topic);
}

int HelpViewer::TextPointSize() const {
    return TextSizes[textSizeIndex_];
}

void HelpViewer::ChangeTextSize(int steps) {
    const auto last = static_cast<int>(TextSizes.size()) - 1;
    // Clamps to the table's ends: index 4 plus 20 steps gives 13 (48 points), and index 4 minus 10
    // gives 0 (8 points).
    textSizeIndex_ =
        static_cast<std::size_t>(std::clamp(static_cast<int>(textSizeIndex_) + steps, 0, last));
    ApplyTextSize();
}

void HelpViewer::ResetTextSize() {
    textSizeIndex_ = DefaultSizeIndex;
    ApplyTextSize();
}

// Sets only the browser's font, so the panes and toolbar keep their own size.
void HelpViewer::ApplyTextSize() {
    auto font = browser_->font();
    font.setPointSize(TextPointSize());
    browser_->setFont(font);
}
