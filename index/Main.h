#pragma once
// The lesson index, the main window: six notebook pages of topics with a tab
// strip below and a column of buttons on the right. A click on a topic opens
// the tutor at that topic's section. Creating the dialog loads the lessons.

#include "caption/zarnCap.h"
#include "course/Progress.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/TabSet.h"
#include "tutor/Basict.h"

#include <string>
#include <vector>

// The dialog is the tutor's index from the moment it is made until it is
// destroyed.
class TMultPageDlg : public TForm, public TIndexPages, public course::ProgressWatcher {
  public:
    explicit TMultPageDlg(TComponent* AOwner);
    ~TMultPageDlg() override;

    TPanel* ButtonPanel;
    TBitBtn* CancelBtn;
    TBitBtn* HelpBtn;
    TBitBtn* btnAbout;
    TNotebook* Notebook;
    TGroupBox* GroupBox1;
    TGroupBox* GroupBox3;
    TGroupBox* GroupBox5;
    TGroupBox* GroupBox11;
    TGroupBox* GroupBox4;
    TGroupBox* GroupBox6;
    TTabSet* TabSet;
    TZarnCaption* ZarnCaption1;
    // Beside each topic, right of its page's group box: whether its lesson
    // was read to the end and how many of its exercises are solved. In the
    // order of the topic table, as are TopicLabels.
    std::vector<TLabel*> ProgressMarks;
    std::vector<TLabel*> TopicLabels;

    // The executable's directory, ending in a separator; the lesson file
    // lies there.
    std::string ProgramDir;

    void FormCreate() override;
    void TabSetClick(TObject* Sender);
    void CancelBtnClick(TObject* Sender);
    void HelpBtnClick(TObject* Sender);
    void btnAboutClick(TObject* Sender);
    // Ctrl+Tab and Ctrl+PgDn turn to the next page, Ctrl+Shift+Tab and
    // Ctrl+PgUp to the previous one, round from the last page to the first
    // and back; the tab strip follows. Ctrl+F finds a word in the course.
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    void TurnToNextPage() override;
    std::string ShownPageName() const override;
    int ChosenSection() const override;
    void OpenTopicAt(int section, int line) override;

    void ProgressChanged() override;

  private:
    void ShowProgressMarks();
    void CreateButtonColumn();
    void CreatePages();
    void CreateTopicLabels();
    void CreateTabStrip();
    void TurnPage(int step);
};

extern TMultPageDlg* MultPageDlg;

// The section (from 1) whose topic was clicked last.
extern LONG SectionNumber;

// Opens the tutor at section SectionNumber, on the page the notebook shows.
void OpenSection();
