/*
 * Runs the tutor's numbered demos against a scripted world and checks what each one shows:
 * information boxes, input boxes with scripted answers, and every caption written onto a Command1
 * button. RunDemoTest fixes a virtual clock at a known date and time and sets a US locale. It
 * hooks the button's WindowProc to record each WM_SETTEXT text before passing the message on.
 * ScriptedDialogs holds the boxes a run must show, in order, with the answers to give, and
 * pending() counts those not shown. ScriptedGenerator fixes the random draws and records seeds,
 * and SlowDialogs wraps the installed dialog service to move the clock forward with each message
 * box.
 */
#include "demos/Demos.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Random.h"
#include "platform/win/Clock.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Hands out scripted draws (as Random's 0-based results). Out of script it
// fails the test and then cycles through the range, so a drawing loop ends.
class ScriptedGenerator : public RandomGenerator {
  public:
    // Installing in the constructor and uninstalling in the destructor ties the replacement to the
    // test's scope. The destructor also fails the test if any scripted draw was not used.
    explicit ScriptedGenerator(std::deque<int> draws) : draws_(std::move(draws)) {
        InstallRandomGenerator(this);
    }
    ~ScriptedGenerator() override {
        InstallRandomGenerator(nullptr);
        EXPECT_TRUE(draws_.empty()) << draws_.size() << " scripted draws never made";
    }
    // Seeds are recorded so tests can compare them with the clock's tick count at each run.
    void seed(std::uint32_t value) override { seeds.push_back(value); }
    // Every demo here draws from 10 numbers. A scripted draw of 2 stands for the number 3. Once
    // the script runs out, the cycle walks 0, 1, 2 and so on modulo range, so a loop waiting for a
    // hit still ends.
    int next(int range) override {
        EXPECT_EQ(range, 10);
        if (draws_.empty()) {
            ADD_FAILURE() << "more draws than scripted";
            return cycle_++ % range;
        }
        const int draw = draws_.front();
        draws_.pop_front();
        return draw;
    }
    std::vector<std::uint32_t> seeds;

  private:
    std::deque<int> draws_;
    int cycle_ = 0;
};

// Lets each box take a few seconds of the virtual clock, so a time read after
// a box shows a later time than one read before it.
class SlowDialogs : public DialogService {
  public:
    // inner_ is whatever service was installed when this one was made; the destructor puts it
    // back.
    SlowDialogs(VirtualClock& clock, DWORD millisecondsPerBox)
        : clock_(clock), millisecondsPerBox_(millisecondsPerBox),
          inner_(*InstallDialogService(this)) {}
    ~SlowDialogs() override { InstallDialogService(&inner_); }
    int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                   TMsgDlgButtons buttons) override {
        // The clock moves after the box returns, so a time read for the next box is later. Input
        // boxes do not move it.
        const int result = inner_.messageBox(kind, title, text, buttons);
        clock_.advance(millisecondsPerBox_);
        return result;
    }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override {
        return inner_.inputBox(caption, prompt, defaultText);
    }

  private:
    VirtualClock& clock_;
    DWORD millisecondsPerBox_;
    DialogService& inner_;
};

// The tutor's Command1 button, with every caption written onto it recorded.
// Dates and times are those of the United States locale, on 15 May 2024 at
// 13:45:30 unless a test moves the clock.
class RunDemoTest : public testing::Test {
  protected:
    // The caption is set before the hook is put in place, so "Command1" is not recorded. The hook
    // calls the previous WindowProc, so the button's caption still changes. For WM_SETTEXT, LParam
    // points to the new text.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        InstallClock(&clock);
        clock.setNow(EncodeDate(2024, 5, 15) + EncodeTime(13, 45, 30, 0));
        command1.SetCaption("Command1");
        const TWndMethod previous = command1.WindowProc;
        command1.WindowProc = [this, previous](TMessage& message) {
            if (message.Msg == WM_SETTEXT)
                captions.push_back(reinterpret_cast<const char*>(message.LParam));
            previous(message);
        };
    }
    // savedLocale was taken from the default QLocale when the fixture was built, before SetUp
    // changed it.
    void TearDown() override {
        InstallClock(nullptr);
        QLocale::setDefault(savedLocale);
    }

    void Run(const std::string& codeId) { RunDemo(codeId, command1); }

    void ExpectInformation(const Texts& texts) {
        for (const std::string& text : texts)
            dialogs.expectInformation(text);
    }

    const QLocale savedLocale;
    VirtualClock clock;
    ScriptedDialogs dialogs;
    TButton command1{nullptr};
    Texts captions; // every caption written by the demo, in order
};

// ---- Demos that only show information boxes ---------------------------------

struct InformationCase {
    const char* codeId;
    Texts boxes;
    friend void PrintTo(const InformationCase& c, std::ostream* os) {
        *os << '"' << c.codeId << '"';
    }
};

class InformationDemoTest : public RunDemoTest,
                            public testing::WithParamInterface<InformationCase> {};

// Every expected box must be shown in order, with none left over. No caption may be written, and
// the button keeps "Command1".
TEST_P(InformationDemoTest, ShowsItsBoxesInOrderAndLeavesTheButtonAlone) {
    ExpectInformation(GetParam().boxes);
    Run(GetParam().codeId);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(command1.Caption(), "Command1");
}

// " 1" runs demo 01, so a leading blank is accepted, while "\t1" below is not. Demos 25 and 28
// show the US short date and 12-hour time of the fixed clock. Demo 37's second box has two blanks.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, InformationDemoTest,
    testing::Values(
        InformationCase{"01", {"Kazowie!"}}, InformationCase{" 1", {"Kazowie!"}},
        InformationCase{"06", {"10000", "40000"}}, InformationCase{"07", {"10000", "40000"}},
        InformationCase{"08", {"Pelko, Tamo"}}, InformationCase{"09", {"TwoSome"}},
        InformationCase{"10", {"Some"}},
        InformationCase{"13", {"2 + 2 = 4", "3 * 4 = 12", "4 - 2 = 2", "6 / 3 = 2", "2 ^ 3 = 8"}},
        InformationCase{"14", {"Ten"}}, InformationCase{"15", {"Ten"}},
        InformationCase{"16", {"Ten"}}, InformationCase{"19", {"Ten"}},
        InformationCase{"17", {"Less than or equal to ten"}},
        InformationCase{"18", {"Ten", "Less than or equal to ten", "Greater than or equal to ten"}},
        InformationCase{"25", {"Todays Date is: 5/15/24", "The current Time is: 1:45:30 PM"}},
        InformationCase{"28", {"Todays Date is: 5/15/24", "The current Time is: 1:45:30 PM"}},
        InformationCase{"30", {"hi\n\rthere"}}, // a line feed, then a carriage return
        InformationCase{"34", {"The current Time is: 1:45:30 PM"}},
        InformationCase{"36", {"Got my mojo workin"}},
        InformationCase{"37", {"I am 12", "I am  12"}},
        InformationCase{"38",
                        {"The current Time is: 1:45:30 PM", "0:", "20: Resume without error"}}));

// ---- Numbers without a demo ---------------------------------------------------

class NoDemoTest : public RunDemoTest, public testing::WithParamInterface<const char*> {};

// No box is scripted, so a demo that showed any box would fail the script.
TEST_P(NoDemoTest, DoesNothingAtAll) {
    Run(GetParam()); // any box would fail the script
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(command1.Caption(), "Command1");
}

// Rejected ids: empty, 00, numbers outside the catalogue, negatives, letters, a tab before a
// digit, and the "~c" marker.
INSTANTIATE_TEST_SUITE_P(Catalogue, NoDemoTest,
                         testing::Values("", "00", "11", "23", "26", "27", "39", "99", "-1", "-5",
                                         "ab", "x1", "\t1", "~c"));

// ---- Demos that write onto the button ----------------------------------------

struct WritingCase {
    const char* codeId;
    Texts captions; // each step's caption, after the emptied one
    friend void PrintTo(const WritingCase& c, std::ostream* os) { *os << '"' << c.codeId << '"'; }
};

class WritingDemoTest : public RunDemoTest, public testing::WithParamInterface<WritingCase> {};

// Each writing demo first clears the caption, so "" heads the expected list. The button ends with
// the last caption written.
TEST_P(WritingDemoTest, EmptiesTheCaptionThenAddsOnePieceAStep) {
    Texts expected{""};
    expected.insert(expected.end(), GetParam().captions.begin(), GetParam().captions.end());
    Run(GetParam().codeId);
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(command1.Caption(), expected.back());
}

// Each step appends the next number, so after ten steps the caption reads "12345678910".
const Texts OneToTen{"1",      "12",      "123",      "1234",      "12345",
                     "123456", "1234567", "12345678", "123456789", "12345678910"};

// 03 counts from 5 to 10, 04 takes the odd numbers 1 to 9, and 35 counts from 10 to 15.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, WritingDemoTest,
    testing::Values(WritingCase{"02", OneToTen}, WritingCase{"05", OneToTen},
                    WritingCase{"03", {"5", "56", "567", "5678", "56789", "5678910"}},
                    WritingCase{"04", {"1", "13", "135", "1357", "13579"}},
                    WritingCase{
                        "35", {"10", "1011", "101112", "10111213", "1011121314", "101112131415"}}));

// Eleven captions: the cleared one, then ten steps, each adding a blank and the next number down.
// The TOUCHDOWN box comes after the last step.
TEST_F(RunDemoTest, CountdownWritesTenToOneEachAfterABlankThenTouchesDown) {
    for (const char* codeId : {"20", "21"}) {
        captions.clear();
        dialogs.expectInformation("TOUCHDOWN!");
        Run(codeId);
        ASSERT_EQ(captions.size(), 11u) << codeId;
        EXPECT_EQ(captions[0], "");
        EXPECT_EQ(captions[1], " 10");
        EXPECT_EQ(captions[2], " 10 9");
        EXPECT_EQ(captions.back(), " 10 9 8 7 6 5 4 3 2 1");
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// The second run clears the caption before writing, so it does not become
// "1234567891012345678910".
TEST_F(RunDemoTest, RunningTwiceDoesNotDoubleTheOutput) {
    Run("02");
    Run("02");
    EXPECT_EQ(command1.Caption(), "12345678910");
}

// Demo 31 writes its result in a single WM_SETTEXT, without first clearing what 02 left.
TEST_F(RunDemoTest, StringFunctionsReplaceTheCaptionInOneStep) {
    Run("02");
    captions.clear();
    Run("31");
    EXPECT_EQ(captions, Texts{"OneTwoThree"});
    EXPECT_EQ(command1.Caption(), "OneTwoThree");
}

// ---- Area of a circle ----------------------------------------------------------

struct AreaCase {
    std::optional<std::string> radius; // nullopt: the box is cancelled
    const char* area;
};

class AreaDemoTest : public RunDemoTest, public testing::WithParamInterface<AreaCase> {};

TEST_P(AreaDemoTest, ShowsTheAreaOfTheWholeRadius) {
    dialogs.expectInput("", "Enter Radius: ", "", GetParam().radius);
    dialogs.expectInformation(std::string("Area of circle: ") + GetParam().area);
    Run("12");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AreaDemoTest,
                         testing::Values(AreaCase{"2", "12.56"}, AreaCase{"2.5", "12.56"},
                                         AreaCase{"10", "314"}, AreaCase{"-3", "28.26"},
                                         AreaCase{"0", "0"}, AreaCase{"abc", "0"},
                                         AreaCase{std::nullopt, "0"},
                                         AreaCase{"2147483647", "1.44806940843758E19"},
                                         AreaCase{"1", "3.14"}));

// Only the separator changes: 12.56 becomes 12,56 in the German locale.
TEST_F(RunDemoTest, AreaUsesTheUsersDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dialogs.expectInput("", "Enter Radius: ", "", "2");
    dialogs.expectInformation("Area of circle: 12,56");
    Run("12");
}

// ---- Guess the number -------------------------------------------------------------

const char* const GuessCaption = "Enter a number between 1 and 10";

// The numbers drawn are 3, 6 and 7, and the guess 7 is hit on the third draw. The demo seeds once,
// with the tick count at the moment it runs.
TEST_F(RunDemoTest, GuessCountsEveryDrawUpToTheHit) {
    ScriptedGenerator generator({2, 5, 6}); // draws 3, 6 and 7
    dialogs.expectInput(GuessCaption, "Guess it", "5", "7");
    dialogs.expectInformation("It took 3 attempts to find the number: 7");
    Run("22");
    EXPECT_EQ(generator.seeds, std::vector<std::uint32_t>{clock.tickCount()});
}

TEST_F(RunDemoTest, GuessHitOnTheFirstDrawTakesOneAttempt) {
    ScriptedGenerator generator({6});
    dialogs.expectInput(GuessCaption, "Guess it", "5", "7");
    dialogs.expectInformation("It took 1 attempts to find the number: 7");
    Run("22");
}

// 0, 11, text, negatives and an empty answer each bring the box back. 10 and 1 are accepted at the
// bounds. " 10.9" is taken as 10, so blanks are skipped and the fraction dropped. The draws 9, 0
// and 9 give 10, 1 and 10, one per run.
TEST_F(RunDemoTest, GuessAsksAgainUntilTheAnswerIsFromOneToTen) {
    ScriptedGenerator generator({9, 0, 9});
    for (const char* rejected : {"0", "11", "abc", "-3", ""})
        dialogs.expectInput(GuessCaption, "Guess it", "5", rejected);
    dialogs.expectInput(GuessCaption, "Guess it", "5", "10");
    dialogs.expectInformation("It took 1 attempts to find the number: 10");
    Run("22");
    dialogs.expectInput(GuessCaption, "Guess it", "5", "1");
    dialogs.expectInformation("It took 1 attempts to find the number: 1");
    Run("22");
    dialogs.expectInput(GuessCaption, "Guess it", "5", " 10.9");
    dialogs.expectInformation("It took 1 attempts to find the number: 10");
    Run("22");
}

// A cancelled box plays with the default 5; the draws give 1, then 5, so two attempts.
TEST_F(RunDemoTest, GuessCancelledPlaysWithFive) {
    ScriptedGenerator generator({0, 4});
    dialogs.expectInput(GuessCaption, "Guess it", "5", std::nullopt);
    dialogs.expectInformation("It took 2 attempts to find the number: 5");
    Run("22");
}

// Each run seeds anew with the tick count at that time, so the run 1500 ms later gives a seed 1500
// higher.
TEST_F(RunDemoTest, GuessSeedsTheGeneratorAnewAtEachRun) {
    ScriptedGenerator generator({2, 2});
    dialogs.expectInput(GuessCaption, "Guess it", "5", "3");
    dialogs.expectInformation("It took 1 attempts to find the number: 3");
    Run("22");
    clock.advance(1500);
    dialogs.expectInput(GuessCaption, "Guess it", "5", "3");
    dialogs.expectInformation("It took 1 attempts to find the number: 3");
    Run("22");
    EXPECT_EQ(generator.seeds,
              (std::vector<std::uint32_t>{clock.tickCount() - 1500, clock.tickCount()}));
}

// ---- Month of today ------------------------------------------------------------------

struct MonthCase {
    WORD month, day;
    const char* text;
};

class MonthDemoTest : public RunDemoTest, public testing::WithParamInterface<MonthCase> {};

// Midnight, noon and 23:59:59 give the same text, so only the date decides the result.
TEST_P(MonthDemoTest, NamesTheMonthOrItsPartOfTheYear) {
    for (double timeOfDay : {0.0, 0.5, EncodeTime(23, 59, 59, 0)}) {
        clock.setNow(EncodeDate(2023, GetParam().month, GetParam().day) + timeOfDay);
        dialogs.expectInformation(GetParam().text);
        Run("24");
    }
}

// January to April are named. May to August all give "Second Quarter", and September to December
// give the remaining text.
INSTANTIATE_TEST_SUITE_P(Catalogue, MonthDemoTest,
                         testing::Values(MonthCase{1, 1, "January"}, MonthCase{1, 31, "January"},
                                         MonthCase{2, 28, "February"}, MonthCase{3, 1, "March"},
                                         MonthCase{4, 30, "April"},
                                         MonthCase{5, 1, "Second Quarter"},
                                         MonthCase{5, 15, "Second Quarter"},
                                         MonthCase{8, 31, "Second Quarter"},
                                         MonthCase{9, 1, "Between September and January"},
                                         MonthCase{12, 31, "Between September and January"}));

// ---- Date and time -----------------------------------------------------------------------

TEST_F(RunDemoTest, TimeIsReadWhenItsBoxComes) {
    // Each message box takes 5 s. Demo 25 reads the time after its date box, giving :35. Demo 38's
    // first box then reads :40, ten seconds on from the two boxes of the first run.
    SlowDialogs slow(clock, 5000);
    ExpectInformation({"Todays Date is: 5/15/24", "The current Time is: 1:45:35 PM"});
    Run("25");
    ExpectInformation({"The current Time is: 1:45:40 PM", "0:", "20: Resume without error"});
    Run("38");
}

// The German locale gives the day first, dots as separators, and a 24-hour time with zero padding.
TEST_F(RunDemoTest, DateAndTimeFollowTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    clock.setNow(EncodeDate(2024, 1, 2) + EncodeTime(9, 5, 7, 0));
    ExpectInformation({"Todays Date is: 02.01.24", "The current Time is: 09:05:07"});
    Run("28");
}

// ---- Character codes -----------------------------------------------------------------------

const char* const CharacterCaption = "Enter character (ESC to escape): ";

// Each round shows the code of the answer's first character: empty gives 0, and a byte of 0xE9
// gives 233, not a negative number. A capital X goes on asking; "xyz" starts with a small x, which
// ends the demo.
TEST_F(RunDemoTest, CharacterCodesAskAgainUntilALowerCaseX) {
    const std::vector<std::pair<std::optional<std::string>, const char*>> rounds{
        {"A", "65"}, {"X", "88"}, {"", "0"}, {"\xE9t\xE9", "233"}, {" ", "32"}, {"xyz", "120"}};
    for (const auto& [answer, code] : rounds) {
        dialogs.expectInput(CharacterCaption, "ASCII", "x", answer);
        dialogs.expectInformation(std::string("ACSII code is: ") + code);
    }
    Run("29");
    EXPECT_EQ(dialogs.pending(), 0);
}

// Cancelling returns the default "x", so the demo shows 120 and stops.
TEST_F(RunDemoTest, CharacterCodesEndWhenCancelled) {
    dialogs.expectInput(CharacterCaption, "ASCII", "x", std::nullopt);
    dialogs.expectInformation("ACSII code is: 120");
    Run("29");
}

// ---- Reverse a text ------------------------------------------------------------------------

struct ReverseCase {
    std::optional<std::string> answer;
    Texts captions; // including the emptied one
};

class ReverseDemoTest : public RunDemoTest, public testing::WithParamInterface<ReverseCase> {};

// Demo 02 runs first, so the cleared caption is visibly different from what was there. An empty or
// cancelled answer leaves only the cleared caption.
TEST_P(ReverseDemoTest, WritesTheAnswerBackwardsACharacterAStep) {
    Run("02");
    captions.clear();
    dialogs.expectInput("Enter a string: ", "Reverse", "", GetParam().answer);
    Run("32");
    EXPECT_EQ(captions, GetParam().captions);
    EXPECT_EQ(command1.Caption(), GetParam().captions.back());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ReverseDemoTest,
                         testing::Values(ReverseCase{"abc", {"", "c", "cb", "cba"}},
                                         ReverseCase{"a b", {"", "b", "b ", "b a"}},
                                         ReverseCase{"", {""}}, ReverseCase{std::nullopt, {""}}));

// ---- User-name check -----------------------------------------------------------------------

struct UserNameCase {
    std::optional<std::string> answer;
    const char* reply;
};

class UserNameDemoTest : public RunDemoTest, public testing::WithParamInterface<UserNameCase> {};

// The name is compared without regard to case, but blanks and length must match exactly, and a
// cancel is refused like any other wrong name.
TEST_P(UserNameDemoTest, WelcomesOnlyTheUserName) {
    dialogs.expectInput("Security", "Enter username: ", "", GetParam().answer);
    dialogs.expectInformation(GetParam().reply);
    Run("33");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, UserNameDemoTest,
                         testing::Values(UserNameCase{"TOVAK", "Welcome..."},
                                         UserNameCase{"tovak", "Welcome..."},
                                         UserNameCase{"ToVaK", "Welcome..."},
                                         UserNameCase{" tovak", "Entry disallowed"},
                                         UserNameCase{"tovak ", "Entry disallowed"},
                                         UserNameCase{"tova", "Entry disallowed"},
                                         UserNameCase{"tovaks", "Entry disallowed"},
                                         UserNameCase{"", "Entry disallowed"},
                                         UserNameCase{std::nullopt, "Entry disallowed"}));

// ---- the catalogue ---------------------------------------------------------

TEST(DemoCatalogueTest, ListsEveryDemoOnceInNumberOrderAndNothingElse) {
    std::vector<int> listed;
    for (const DemoEntry& demo : DemoCatalogue())
        listed.push_back(demo.number);
    std::vector<int> expected;
    for (int number = 1; number <= 38; ++number)
        if (number != 11 && number != 23 && number != 26 && number != 27)
            expected.push_back(number);
    EXPECT_EQ(listed, expected);
    for (int number = -1; number <= 40; ++number)
        EXPECT_EQ(IsCatalogueDemo(number), std::ranges::count(expected, number) == 1) << number;
}

} // namespace
