#pragma once
// What the tests of the tutor window share: the index dialog and the tutor
// window made fresh for each test, a small lesson script loaded as the
// program loads it, a virtual clock that notes what the tutor shows at every
// wait, and scripted message boxes.

#include "index/Main.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/tutor/ReadingSupport.h"
#include "tutor/Basict.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Runs an action at every later pump of the event loop: a queued call that
// queues itself again once it has run. Each pump runs it once, since a call
// queued while the queue is being worked waits for the next pump.
class EveryPump {
  public:
    explicit EveryPump(std::function<void()> action)
        : action_(std::move(action)), alive_(std::make_shared<bool>(true)) {
        Queue();
    }
    ~EveryPump() { *alive_ = false; }
    EveryPump(const EveryPump&) = delete;
    EveryPump& operator=(const EveryPump&) = delete;

  private:
    void Queue() {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive = alive_] {
                if (!*alive)
                    return;
                action_();
                Queue();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> action_;
    std::shared_ptr<bool> alive_;
};

// Runs an action once, at the next pump of the event loop; the flag returned
// tells whether it has run.
inline std::shared_ptr<bool> AtNextPump(std::function<void()> action) {
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [action = std::move(action), ran] {
            *ran = true;
            action();
        },
        Qt::QueuedConnection);
    return ran;
}

class TutorTest : public testing::Test {
  protected:
    TutorTest()
        : clock([] {
              return WatchingClock::Look{Tutor->LabTitle->Font()->Color(),
                                         Tutor->MemCode->Lines()->Count()};
          }),
          indexDialog(std::make_unique<TMultPageDlg>(nullptr)),
          tutor(std::make_unique<TTutor>(nullptr)) {
        InstallClock(&clock);
        MultPageDlg = indexDialog.get();
        Tutor = tutor.get();
        tutor->FormCreate();
    }
    ~TutorTest() override {
        // A queued action that never got its pump runs now, while everything
        // it may touch still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        Tutor = nullptr;
        MultPageDlg = nullptr;
        InstallClock(nullptr);
    }

    void Load(const Texts& lines) { script_.emplace(lines); }

    // A topic click on the given notebook page.
    void Open(int section, int page = 0) {
        indexDialog->Notebook->SetPageIndex(page);
        SectionNumber = section;
        OpenSection();
    }
    void Next() { tutor->BitBtnRightClick(tutor->BitBtnRight); }
    void Previous() { tutor->BitBtnLeftClick(tutor->BitBtnLeft); }
    void Key(WORD key) { tutor->BitBtnLeftKeyDown(tutor->BitBtnRight, key, {}); }

    // The two section-end questions, answered.
    void ExpectMoveOnQuestion(int answer) {
        dialogs.expectMessage(mtConfirmation, "Confirm", "Section Completed.  Move to Next?",
                              {mbYes, mbNo, mbCancel}, answer);
    }
    void ExpectReturnQuestion(int answer) {
        dialogs.expectMessage(mtConfirmation, "Confirm", "Section Completed.  Return to Index?",
                              {mbYes, mbNo}, answer);
    }

    Texts LessonText() const { return tutor->MemTut->Lines()->ToVector(); }
    Texts Code() const { return tutor->MemCode->Lines()->ToVector(); }
    std::string Title() const { return tutor->LabTitle->Caption(); }
    std::vector<int> History() const { return ReadingHistory(); }

    WatchingClock clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMultPageDlg> indexDialog;
    std::unique_ptr<TTutor> tutor;

  private:
    std::optional<LoadedScript> script_;
};
