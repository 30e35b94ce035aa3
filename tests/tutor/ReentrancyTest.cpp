// Input let in during a step: the title flash pumps twice and the code reveal
// once, and a click or key that arrives then must neither disturb the step
// nor read outside the script or the history. Also a tutor opened with no
// lesson script at all.

#include "TutorFixture.h"

#include <gtest/gtest.h>

namespace {

// A code block, a break, then a title and a second code block.
const Texts TwoBlocks = {"~tA", "~c01", "old", "~p", "~b", "~tB", "~c02", "x", "y", "~p", "z"};

struct Pump {
    TColor titleColour;
    std::string title;
    Texts code;
};

TEST_F(TutorTest, LetsInputInTwiceDuringAFlashAndOnceBeforeAReveal) {
    Load(TwoBlocks);
    Open(1);
    Next();
    Next();
    ASSERT_EQ(CurrentLine(), 5) << "after the break";
    std::vector<Pump> pumps;
    {
        const EveryPump watch([&] {
            pumps.push_back({tutor->LabTitle->Font()->Color(), Title(), Code()});
        });
        Next();
        Next();
    }
    ASSERT_EQ(pumps.size(), 3u);
    EXPECT_EQ(pumps[0].titleColour, clRed);
    EXPECT_EQ(pumps[0].title, "B");
    EXPECT_EQ(pumps[1].titleColour, clYellow);
    EXPECT_EQ(pumps[2].titleColour, clNavy);
    EXPECT_EQ(pumps[2].code, (Texts{"old"})) << "input is let in before the code pane is cleared";
    EXPECT_EQ(Code(), (Texts{"x", "y"}));
}

TEST_F(TutorTest, StepClicksAndKeysDuringAFlashAreIgnored) {
    Load(TwoBlocks);
    Open(1);
    Next();
    Next();
    const auto nested = AtNextPump([this] {
        EXPECT_TRUE(StepRunning());
        const int line = CurrentLine();
        const std::vector<int> history = History();
        tutor->BitBtnRight->Click();
        tutor->BitBtnLeft->Click();
        Key(VK_OEM_COMMA);
        EXPECT_EQ(CurrentLine(), line);
        EXPECT_EQ(History(), history);
        EXPECT_EQ(Title(), "B");
    });
    Next();
    EXPECT_TRUE(*nested);
    // The step went on as if nothing had come in.
    EXPECT_EQ(CurrentLine(), 6) << "on the second code header";
    EXPECT_EQ(History(), (std::vector<int>{0, 5}));
    EXPECT_EQ(tutor->LabTitle->Font()->Color(), clNavy);
    EXPECT_FALSE(StepRunning());
    EXPECT_FALSE(KeyLock()) << "the lock the nested key took goes with the run";
}

TEST_F(TutorTest, StepKeysDuringARevealAreIgnored) {
    Load(TwoBlocks);
    Open(1);
    Next();
    Next();
    Next();
    ASSERT_EQ(CurrentLine(), 6);
    const auto nested = AtNextPump([this] {
        Key(VK_OEM_PERIOD);
        EXPECT_EQ(CurrentLine(), 6);
    });
    Next();
    EXPECT_TRUE(*nested);
    EXPECT_EQ(Code(), (Texts{"x", "y"}));
    EXPECT_EQ(CodeId(), "02");
    EXPECT_EQ(CurrentLine(), 10);
    EXPECT_FALSE(KeyLock());
}

TEST_F(TutorTest, RunDuringAFlashActsOutTheDemoRevealedLast) {
    Load(TwoBlocks);
    Open(1);
    Next();
    Next();
    ASSERT_EQ(CodeId(), "01");
    const auto nested = AtNextPump([this] {
        dialogs.expectInformation("Kazowie!");
        tutor->BitBtnRun->Click();
        dialogs.expectInformation("Kazowie!");
        Key(VK_F5);
    });
    Next();
    EXPECT_TRUE(*nested);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(CurrentLine(), 6);
}

TEST_F(TutorTest, ExitDuringAFlashHidesTheTutorAndTheStepEnds) {
    Load(TwoBlocks);
    Open(1);
    Next();
    Next();
    const auto nested = AtNextPump([this] { tutor->BitBtnExit->Click(); });
    Next();
    EXPECT_TRUE(*nested);
    EXPECT_FALSE(tutor->Visible());
    EXPECT_EQ(CurrentLine(), 6);
}

TEST_F(TutorTest, ATopicOpenedDuringAFlashTakesTheReadingOver) {
    Load({"~tA", "a", "~b", "~tB", "b", "~p", "more", "~p", "~tC", "c", "~p"});
    Open(1);
    const auto nested = AtNextPump([] {
        SectionNumber = 3;
        OpenSection();
    });
    Next();
    EXPECT_TRUE(*nested);
    // The interrupted step left the new section's first screen alone.
    EXPECT_EQ(LessonText(), (Texts{"c"}));
    EXPECT_EQ(Title(), "C");
    EXPECT_EQ(tutor->LabTitle->Font()->Color(), clNavy);
    EXPECT_EQ(CurrentLine(), 11);
    EXPECT_EQ(History(), (std::vector<int>{8}));
    EXPECT_FALSE(StepRunning());
    // Only the new section's flash waited; the interrupted one stopped at once.
    EXPECT_EQ(clock.waits.size(), 4u) << "two for A at the opening, two for C";
    Next();
    EXPECT_EQ(CurrentLine(), 11) << "at the end of the script";
}

TEST_F(TutorTest, WithoutALessonScriptTheTutorOpensEmptyAndStaysQuiet) {
    Open(1);
    EXPECT_TRUE(tutor->Visible());
    EXPECT_EQ(LessonText(), Texts{});
    EXPECT_EQ(Code(), Texts{});
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(CurrentLine(), 0);
    Next();
    Previous();
    Key(VK_OEM_PERIOD);
    Key(VK_OEM_COMMA);
    Key(VK_F5);
    EXPECT_EQ(CurrentLine(), 0);
    EXPECT_EQ(History(), (std::vector<int>{0}));
    EXPECT_FALSE(CodeHeaderBefore(0));
    EXPECT_TRUE(clock.waits.empty());
}

TEST_F(TutorTest, ACursorOutsideTheScriptReadsNothing) {
    Load({"~tA", "a"});
    for (const int line : {-5, 2, 400}) {
        StartReadingAt(line);
        ShowScreen();
        EXPECT_EQ(CurrentLine(), line);
        EXPECT_EQ(LessonText(), Texts{});
    }
}

} // namespace
