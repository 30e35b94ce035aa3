// The screen stepper through the real windows: a lesson read press by press
// with the index's tab strip alongside, the tutor closing on a section-end
// answer, and the step keys with their lock.

#include "TutorFixture.h"
#include "tests/tutor/ExampleLessons.h"

#include "platform/vcl/Dialogs.h"

#include <gtest/gtest.h>

namespace {

// ---- the lesson read press by press ----------------------------------------

struct Press {
    const char* what;
    int answer; // to the section-end question the press brings up, or 0
    // Picks which of the two questions the answer is for.
    bool returnQuestion;
    Texts text;
    Texts code;
    std::string title;
    int line;
    std::string codeId;
    std::vector<int> history;
    std::string caption;
};

TEST_F(TutorTest, ReadsTheTwoPageLessonPressByPress) {
    Load(TwoPageLesson);
    // The tab strip is filled with the notebook's pages and set to the first, so the end can show
    // it is left alone when the notebook turns.
    indexDialog->TabSet->Tabs()->Assign(*indexDialog->Notebook->Pages());
    indexDialog->TabSet->SetTabIndex(0);
    const std::string firstPage = "Zeror Uvidozuvuz - Introduction";
    const std::string secondPage = "Zeror Uvidozuvuz - Variables";
    const Texts opening = {TwoPageLesson[2], "", TwoPageLesson[4]};
    const Texts code = {"A = 5", "PRINT A"};
    const std::vector<Press> presses = {
        {"opening", 0, false, opening, {}, "Printing", 6, "", {1}, firstPage},
        {"Next: text, then the code header",
         0,
         false,
         {TwoPageLesson[2], "", TwoPageLesson[4], TwoPageLesson[6]},
         {},
         "Printing",
         7,
         "",
         {1},
         firstPage},
        {"Next: the code revealed",
         0,
         false,
         {TwoPageLesson[2], "", TwoPageLesson[4], TwoPageLesson[6]},
         code,
         "Printing",
         11,
         "07",
         {1},
         firstPage},
        {"Next: text up to the break",
         0,
         false,
         {TwoPageLesson[2], "", TwoPageLesson[4], TwoPageLesson[6], TwoPageLesson[11]},
         code,
         "Printing",
         13,
         "07",
         {1, 13},
         firstPage},
        {"Next: the second section, up to its end",
         0,
         false,
         {TwoPageLesson[14]},
         code,
         "Printing Numbers",
         15,
         "07",
         {1, 13},
         firstPage},
        {"Next: moving on to the second page",
         mrYes,
         false,
         {TwoPageLesson[17]},
         code,
         "Loops",
         18,
         "07",
         {1, 13, 16},
         secondPage},
        {"Next: the return question, answered No",
         mrNo,
         true,
         {TwoPageLesson[17]},
         code,
         "Loops",
         16,
         "07",
         {1, 13, 16},
         secondPage},
    };

    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        // The answer is queued before the press, since the question is asked inside it.
        if (press.answer != 0) {
            if (press.returnQuestion)
                ExpectReturnQuestion(press.answer);
            else
                ExpectMoveOnQuestion(press.answer);
        }
        // The first entry describes the state right after opening, so it opens instead of
        // pressing.
        if (&press == &presses.front())
            Open(1);
        else
            Next();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(LessonText(), press.text);
        EXPECT_EQ(Code(), press.code);
        EXPECT_EQ(Title(), press.title);
        EXPECT_EQ(CurrentLine(), press.line);
        EXPECT_EQ(CodeId(), press.codeId);
        EXPECT_EQ(History(), press.history);
        EXPECT_EQ(tutor->Caption(), press.caption);
    }
    // Moving on turned the notebook to page 1 and set SectionNumber to the chosen section.
    EXPECT_EQ(indexDialog->Notebook->PageIndex(), 1);
    EXPECT_EQ(indexDialog->TabSet->TabIndex(), 0) << "the tab strip stays where it was";
    EXPECT_EQ(SectionNumber, 1);
}

// ---- the section-end answers that close the window -------------------------

TEST_F(TutorTest, MoveOnNoClosesTheTutorOnTheSectionEnd) {
    Load(SectionEnds);
    Open(1);
    ExpectMoveOnQuestion(mrNo);
    // No to moving on hides the tutor, leaves the reading on the section end at 2, releases the
    // key lock and keeps the index on its first page.
    Next();
    EXPECT_FALSE(tutor->Visible());
    EXPECT_EQ(CurrentLine(), 2);
    EXPECT_FALSE(KeyLock());
    EXPECT_EQ(indexDialog->Notebook->PageIndex(), 0);
    EXPECT_EQ(LessonText(), (Texts{"a"}));
}

TEST_F(TutorTest, ReturnYesClosesTheTutorOnTheSectionEnd) {
    Load(SectionEnds);
    Open(2, 1);
    ExpectReturnQuestion(mrYes);
    // Yes to returning hides the tutor; the reading stays on the section end at 5 and the caption
    // keeps the page name.
    Next();
    EXPECT_FALSE(tutor->Visible());
    EXPECT_EQ(CurrentLine(), 5);
    EXPECT_EQ(tutor->Caption(), "Zeror Uvidozuvuz - Variables");
}

// ---- keys ------------------------------------------------------------------

TEST_F(TutorTest, FullStopStepsForwardAndCommaBack) {
    Load(ThreeScreens);
    Open(1);
    // The full stop runs the same step as Next, the comma the same as Previous.
    Key(VK_OEM_PERIOD);
    EXPECT_EQ(LessonText(), (Texts{"b"}));
    EXPECT_FALSE(KeyLock()) << "released at the end of the run";
    Key(VK_OEM_COMMA);
    EXPECT_EQ(LessonText(), (Texts{"a"}));
    EXPECT_FALSE(KeyLock());
}

TEST_F(TutorTest, AFullStopThatStepsNowhereKeepsTheKeysLockedUntilAClick) {
    Load({"intro", "~tA", "a", "~s", "~tB", "b"});
    Open(1);
    ExpectMoveOnQuestion(mrCancel);
    Next();
    ASSERT_EQ(CurrentLine(), 1);
    // At the opened section's first line the step does nothing, and the lock taken for the key
    // stays on.
    Key(VK_OEM_PERIOD);
    EXPECT_TRUE(KeyLock());
    Key(VK_OEM_COMMA);
    EXPECT_EQ(CurrentLine(), 1) << "the comma is shut out";
    // A click on Previous is not shut out; it releases the lock and rebuilds to the section end at
    // 3.
    Previous();
    EXPECT_FALSE(KeyLock());
    EXPECT_EQ(CurrentLine(), 3);
    ExpectMoveOnQuestion(mrNo);
    // The full stop now brings up the move-on question, and answering No releases the lock.
    Key(VK_OEM_PERIOD);
    EXPECT_FALSE(KeyLock());
}

TEST_F(TutorTest, F5RunsTheDemoEvenWhileTheKeysAreLocked) {
    Load({"intro", "~tA", "~c01", "~p", "a", "~s", "~tB"});
    Open(1);
    Next();
    ASSERT_EQ(CodeId(), "01");
    ExpectMoveOnQuestion(mrCancel);
    // These presses bring the reading back to the section's first line, where a full stop locks
    // the keys.
    Next();
    Next();
    Next();
    ASSERT_EQ(CurrentLine(), 1);
    Key(VK_OEM_PERIOD);
    ASSERT_TRUE(KeyLock());
    dialogs.expectInformation("Kazowie!");
    Key(VK_F5);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(TutorTest, OtherKeysDoNothing) {
    Load(ThreeScreens);
    Open(1);
    for (const WORD key : {WORD('A'), WORD(VK_RETURN), WORD(VK_F1), WORD(VK_SPACE)}) {
        Key(key);
        EXPECT_EQ(CurrentLine(), 3);
        EXPECT_FALSE(KeyLock());
    }
}

} // namespace
