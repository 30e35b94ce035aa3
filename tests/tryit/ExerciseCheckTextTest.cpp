// What Check shows in the Try-it window: the verdict first, the cases, the
// reason and the hint while a case is wrong; a right program marks its
// exercise solved, and a program from no exercise is told how to reach one.

#include "course/CourseExercises.h"
#include "course/Progress.h"
#include "tryit/ExerciseCheckText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each test starts from one exercise, "pass", loaded from a file of its own, and from an empty
// progress record installed for the check to mark.
class ExerciseCheckTextTest : public testing::Test {
  protected:
    ExerciseCheckTextTest() {
        // The exercise has two cases, 50 and 49. Case 50 is the boundary: a program that tests >
        // 50 instead of >= 50 gets it wrong, and the second test does exactly that.
        std::ofstream(file_) << "exercise pass\nlesson: The ELSE statement\ntitle: Pass or fail\ntask: Pass from 50.\n"
                                "hint: Mind 50 itself.\nsolution:\n    Sub Form_Load()\n"
                                "       If Val(InputBox(\"?\")) >= 50 Then MsgBox \"Pass\" Else MsgBox \"Fail\"\n"
                                "    End Sub\nwrong 2:    MsgBox \"Pass\"\ncase 50\n    type 50\n    box Pass\n"
                                "case 49\n    type 49\n    box Fail\n";
        // Loading returns the problems it found in the file, so an empty list means the exercise
        // text was read as intended.
        EXPECT_THAT(course::LoadCourseExercises(file_.string()), testing::IsEmpty());
        course::InstallProgress(&progress_);
    }
    ~ExerciseCheckTextTest() override {
        // Progress is uninstalled before progress_ is destroyed, so nothing is left pointing at
        // the member once the fixture is gone.
        course::InstallProgress(nullptr);
        course::ResetCourseExercises();
        std::filesystem::remove(file_);
    }

    course::Progress progress_{""};

  private:
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("ostrel-check-" + std::to_string(::getpid()) + ".txt");
};

TEST_F(ExerciseCheckTextTest, ARightProgramIsSolved) {
    // The program tests < 50 with the branches swapped, so its text differs from the stored
    // solution. The verdict therefore rests on what each case shows, not on matching the
    // solution's text.
    EXPECT_THAT(CheckAgainstExercise("pass", "Sub Form_Load()\nIf Val(InputBox(\"?\")) < 50 Then MsgBox \"Fail\" "
                                             "Else MsgBox \"Pass\"\nEnd Sub\n"),
                ElementsAre("Exercise \"Pass or fail\": all cases right (2 of 2).", "Case 50: right", "Case 49: right"));
    EXPECT_TRUE(progress_.IsSolved("pass"));
}

TEST_F(ExerciseCheckTextTest, AWrongProgramIsToldWhyAndGetsTheHint) {
    EXPECT_THAT(CheckAgainstExercise("pass", "Sub Form_Load()\nIf Val(InputBox(\"?\")) > 50 Then MsgBox \"Pass\" "
                                             "Else MsgBox \"Fail\"\nEnd Sub\n"),
                ElementsAre("Exercise \"Pass or fail\": 1 of 2 cases right.", "Case 50: wrong",
                            "  For 50 your program showed Fail; the exercise wants Pass.", "Case 49: right",
                            "Hint: Mind 50 itself."));
    // A wrong program leaves the exercise unsolved: only a run with every case right marks it.
    EXPECT_FALSE(progress_.IsSolved("pass"));
}

TEST_F(ExerciseCheckTextTest, AProgramFromNoExerciseChecksNothing) {
    // An empty name and a name missing from the loaded file both give a single line and check no
    // case.
    for (const std::string name : {"", "unknown"})
        EXPECT_THAT(CheckAgainstExercise(name, "Sub Form_Load()\nEnd Sub\n"),
                    ElementsAre(HasSubstr("belongs to no exercise")));
}

} // namespace
