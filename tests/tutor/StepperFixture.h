/*
 * The stepper runs here with no window. RecordingOutput registers itself as both the stepper's
 * output and the index pages for as long as it lives, and it keeps every title, colour, lesson
 * line, code line, caption and pump count in plain fields. StepperTest owns one of these and a
 * WatchingClock whose look reads the recorded title colour and code-line count. Section-end
 * questions must be queued before the step that asks them.
 */
#pragma once
// The stepper on its own: a recording output stands in for the tutor window
// and for the lesson index, so a run needs no window and no event loop. What
// a run shows, asks and turns is read off the recording.

#include "lessons/LessonScript.h"
#include "lessons/Topics.h"
#include "tests/tutor/ReadingSupport.h"
#include "tutor/Basict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class RecordingOutput : public TStepperOutput, public TIndexPages {
  public:
    struct Question {
        std::string text;
        TMsgDlgButtons buttons;
        int answer;
    };

    RecordingOutput() {
        SetStepperOutput(this);
        SetIndexPages(this);
    }
    ~RecordingOutput() {
        SetStepperOutput(nullptr);
        SetIndexPages(nullptr);
    }
    RecordingOutput(const RecordingOutput&) = delete;
    RecordingOutput& operator=(const RecordingOutput&) = delete;

    // The next section-end question, and its answer.
    void Expect(const Question& question) { questions_.push_back(question); }
    int PendingQuestions() const { return int(questions_.size()); }

    void SetTitleText(const std::string& text) override { title = text; }
    void SetTitleColour(TColor colour) override { titleColour = colour; }
    void ClearLessonText() override { lessonText.clear(); }
    void AddLessonLine(const std::string& line) override { lessonText.push_back(line); }
    void ClearCode() override { code.clear(); }
    void AddCodeLine(const std::string& line) override { code.push_back(line); }
    // An unqueued question fails the test and answers mrCancel. Otherwise the oldest queued
    // question is popped, its text and buttons are checked, and its answer is returned, so
    // questions must be queued in the order they are asked.
    int AskSectionEnd(const std::string& question, TMsgDlgButtons buttons) override {
        if (questions_.empty()) {
            ADD_FAILURE() << "unexpected question: " << question;
            return mrCancel;
        }
        const Question expected = questions_.front();
        questions_.pop_front();
        EXPECT_EQ(question, expected.text);
        EXPECT_TRUE(buttons == expected.buttons) << question;
        return expected.answer;
    }
    // The page stops at the last entry of PageNames. With three names, turning from page 2 leaves
    // it at 2.
    void TurnIndexPage() override { page = std::min(page + 1, int(PageNames.size()) - 1); }
    std::string IndexPageName() const override { return std::string(PageNames[std::size_t(page)]); }
    void SetWindowCaption(const std::string& text) override { caption = text; }
    void ShowTutor() override { shown = true; }
    void CloseTutor() override { shown = false; }
    void PumpInput() override { ++pumps; }
    void SectionReadToEnd(int section) override { sectionsRead.push_back(section); }

    void TurnToNextPage() override { TurnIndexPage(); }
    std::string ShownPageName() const override { return IndexPageName(); }
    int ChosenSection() const override { return chosenSection; }
    // The section is stored before BeginSection, so ChosenSection already reports it while the new
    // reading starts.
    void OpenTopicAt(int section, int line) override {
        chosenSection = section;
        BeginSection(line);
    }

    std::string title;
    TColor titleColour = clNavy;
    Texts lessonText;
    Texts code;
    std::string caption;
    bool shown = false;
    int pumps = 0;
    std::vector<int> sectionsRead;
    // The index: the page it shows and the section chosen last.
    int page = 0;
    int chosenSection = 0;

  private:
    std::deque<Question> questions_;
};

class StepperTest : public testing::Test {
  protected:
    // The look lambda reads output, which is declared before clock and so is built first.
    StepperTest()
        : clock([this] {
              return WatchingClock::Look{output.titleColour, int(output.code.size())};
          }) {
        InstallClock(&clock);
    }
    ~StepperTest() override {
        // This check runs in the destructor body, before any member is destroyed, so output is
        // still registered while it runs.
        EXPECT_EQ(output.PendingQuestions(), 0) << "questions expected but never asked";
        InstallClock(nullptr);
    }

    // Calling emplace destroys any earlier script, which resets the lessons, before the new one is
    // written and loaded.
    void Load(const Texts& lines) { script_.emplace(lines); }

    // A topic click on the given index page, as the index acts on it.
    void Open(int section, int page = 0) {
        output.page = page;
        output.chosenSection = section;
        // SectionStarts gives the script line at which this section's reading begins.
        BeginSection(SectionStarts(section));
    }
    void Next() { StepForward(); }
    void Previous() { StepBack(); }

    void ExpectMoveOnQuestion(int answer) {
        output.Expect({"Section Completed.  Move to Next?", {mbYes, mbNo, mbCancel}, answer});
    }
    void ExpectReturnQuestion(int answer) {
        output.Expect({"Section Completed.  Return to Index?", {mbYes, mbNo}, answer});
    }

    Texts LessonText() const { return output.lessonText; }
    Texts Code() const { return output.code; }
    std::string Title() const { return output.title; }
    std::vector<int> History() const { return ReadingHistory(); }

    RecordingOutput output;
    WatchingClock clock;

  private:
    // The script is left empty until Load is called, so a test can run with no lesson script at
    // all.
    std::optional<LoadedScript> script_;
};
