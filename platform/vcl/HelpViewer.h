#pragma once
// The help window's content: one topic at a time with links between topics,
// Contents, Back and Forward, find in the topic shown, search across all
// topics and a text size of the reader's choosing. It is no form of the
// program; the help service shows it in a window of the window system, with
// the frame and caption every window has, and it works from the keyboard
// alone. Closing it closes that window.

#include "platform/vcl/HelpFile.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TopicBrowser;

class HelpViewer : public QMainWindow {
    Q_OBJECT
  public:
    explicit HelpViewer(HelpFile file);
    ~HelpViewer() override;

    const HelpFile& File() const { return file_; }
    const HelpTopic* CurrentTopic() const;

    void ShowTopic(const HelpTopic& topic);
    void ShowContents();
    void GoBack();
    void GoForward();

    // Selects the next (or previous) match in the topic shown, starting over
    // at the other end; false when the topic does not hold the text.
    bool FindInTopic(const QString& text, bool backwards = false);
    // Fills the topic list with the topics holding every word, or with all
    // topics for an empty query.
    void SearchAllTopics(const QString& query);

    int TextPointSize() const;
    void ChangeTextSize(int steps); // one step per Ctrl+plus or Ctrl+minus
    void ResetTextSize();

  private:
    void BuildActions();
    QWidget* BuildTopicPane();
    QWidget* BuildSearchPane();
    void FindFromFindField(bool backwards);
    void OpenListedTopic(QListWidgetItem* item);
    void TopicChanged(const HelpTopic* topic);
    void ApplyTextSize();

    HelpFile file_;
    TopicBrowser* browser_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QLabel* listCaption_ = nullptr;
    QListWidget* topicList_ = nullptr;
    std::size_t textSizeIndex_;
};
