// The lesson script checker: a well-formed script passes, and each kind of
// mistake is reported on its line.

#include "tools/LessonCheck.h"

#include "demos/Demos.h"
#include "lessons/Topics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// True when the topic at this 0-based index is the last one or the next topic has another
// pageIndex; e.g. if topics 15 and 16 share a page and 17 does not, 15 gives false and 16 true.
bool EndsPage(std::size_t topic) {
    return topic + 1 == Topics.size() || Topics[topic].pageIndex != Topics[topic + 1].pageIndex;
}

// Demo numbers in catalogue order; GoodScript hands the i-th number to the i-th topic, so each
// catalogue demo is used once.
std::vector<int> CatalogueNumbers() {
    std::vector<int> numbers;
    for (const DemoEntry& demo : DemoCatalogue())
        numbers.push_back(demo.number);
    return numbers;
}

// Pads numbers below 10 with one zero, as the code headers need: 7 gives "07", 12 stays "12".
std::string TwoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Every topic in order with a line of text; the first sections carry one code
// block each for every demo of the catalogue; each page ends in its section end.
Lines GoodScript() {
    // When the catalogue holds fewer demos than there are topics, the later topics get no code
    // block.
    const std::vector<int> demos = CatalogueNumbers();
    Lines lines = {"A script for the checker's tests."};
    for (std::size_t topic = 0; topic < Topics.size(); ++topic) {
        lines.push_back("~t" + std::string(Topics[topic].caption));
        lines.push_back("Some text about this topic.");
        if (topic < demos.size()) {
            lines.push_back("~cExample " + TwoDigits(demos[topic]));
            lines.push_back("PRINT " + std::to_string(topic));
            lines.push_back("~p");
        }
        // Only the last page ends in "~s!"; ReturnPromptOnAnInnerPage and MovePromptAtTheLastPage
        // each break one side of this rule.
        if (EndsPage(topic))
            lines.push_back(topic + 1 == Topics.size() ? "~s!" : "~s");
    }
    return lines;
}

std::vector<LessonProblem> Check(const Lines& lines) {
    TStringList script;
    for (const std::string& line : lines)
        script.Add(line);
    return CheckLessonScript(script);
}

std::string Describe(const std::vector<LessonProblem>& problems) {
    std::string text;
    for (const LessonProblem& problem : problems)
        text += "\n  line " + std::to_string(problem.line) + ": " + problem.message;
    return text.empty() ? " none" : text;
}

// Searches from the 0-based index from for an exact match; a miss records a non-fatal failure and
// returns 0, so the case goes on against the first line instead of crashing.
int IndexOf(const Lines& lines, const std::string& line, int from = 0) {
    for (std::size_t index = std::size_t(from); index < lines.size(); ++index)
        if (lines[index] == line)
            return int(index);
    ADD_FAILURE() << "no line " << line;
    return 0;
}

// Sections count from 1, so section 9 is Topics[8]; the search starts at the top and finds the
// first title with that caption.
int TitleOf(const Lines& lines, int section) {
    return IndexOf(lines, "~t" + std::string(Topics[std::size_t(section - 1)].caption));
}

// Inserts lines before the given index and returns the 1-based number of the first.
int InsertAt(Lines& lines, int index, const Lines& inserted) {
    lines.insert(lines.begin() + index, inserted.begin(), inserted.end());
    return index + 1;
}

// The text line of a section, where added text keeps to its screen.
int TextOf(const Lines& lines, int section) {
    // Inserting here puts the new lines between the title and the section's own text line, ahead
    // of any code block of that section.
    return TitleOf(lines, section) + 1;
}

Lines Repeated(int count, const std::string& line) {
    return Lines(std::size_t(count), line);
}

TEST(LessonCheck, GoodScriptPasses) {
    const std::vector<LessonProblem> problems = Check(GoodScript());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

struct ProblemCase {
    const char* name;
    // Changes the good script and returns the line, from 1, that should be
    // reported, or 0 when the change is harmless.
    std::function<int(Lines&)> change;
    std::string message; // a part of the expected message
};

class LessonCheckProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(LessonCheckProblems, ReportsTheProblemOnItsLine) {
    Lines lines = GoodScript();
    const int line = GetParam().change(lines);
    const std::vector<LessonProblem> problems = Check(lines);
    // 0 demands no problem at all; any other line needs only one problem on that line whose
    // message holds the piece, and further problems are allowed.
    if (line == 0) {
        EXPECT_TRUE(problems.empty()) << Describe(problems);
        return;
    }
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const LessonProblem& p) {
        return p.line == line && p.message.find(GetParam().message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected line " << line << ": ..." << GetParam().message
                       << "...\ngot:" << Describe(problems);
}

int LastLine(const Lines& lines) {
    return int(lines.size());
}

// Columns count from 1 and every bad character follows plain ASCII; the tab in "PRINT\tA" is
// column 6. Most cases insert through TextOf into section 3 or 40, so the new lines land in one
// section's first screen.
const ProblemCase ProblemCases[] = {
    {"Tab", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"PRINT\tA"}); }, "tab in column 6"},
    {"ControlCharacter", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"bell \x07"}); },
     "character code 7 in column 6"},
    {"StrayContinuationByte", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"\x80"}); },
     "byte 128 in column 1 is no UTF-8 text"},
    {"Latin1Letter", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"caf\xE9 au lait"}); },
     "byte 233 in column 4 is no UTF-8 text"},
    {"CutOffSequence", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"end \xE6\x97"}); },
     "byte 230 in column 5 is no UTF-8 text"},
    {"OverlongSlash", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"a\xC0\xAF"}); },
     "byte 192 in column 2 is no UTF-8 text"},
    {"ControlCharacterInUtf8", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"x\xC2\x85"}); },
     "character code 133 in column 2 is not printable text"},
    {"Utf8LettersAreFine",
     [](Lines& l) {
         // A valid multi-byte sequence at the end passes, while the two-byte one in
         // ControlCharacterInUtf8 is refused for the character it decodes to.
         InsertAt(l, TextOf(l, 3), {"café déjà, Уроки, 日本語, \xC2\xA0"});
         return 0;
     },
     ""},
    {"WrongTitle",
     [](Lines& l) {
         const int title = TitleOf(l, 28);
         l[std::size_t(title)] = "~tConcatenations";
         return title + 1;
     },
     "section 28 is titled \"Concatenations\"; the index calls it \"Concatenation\""},
    {"MissingTitle",
     [](Lines& l) {
         l.erase(l.begin() + TitleOf(l, 9));
         // One title fewer leaves 43 of the 44 topics these messages imply; the count is expected
         // on the last line.
         return LastLine(l);
     },
     "43 section titles"},
    {"ExtraTitle",
     [](Lines& l) {
         return InsertAt(l, int(l.size()) - 1, {"~tBonus", "More."});
     },
     "would be section 45"},
    {"TitleOnTheLastLine",
     [](Lines& l) {
         // Placed after the final "~s!", so it is also text after the last section end; one
         // matching problem on the last line is enough.
         l.push_back("~tAbout Ostrel");
         return LastLine(l);
     },
     "never starts a section"},
    {"SectionEndMissingAtPageEnd",
     [](Lines& l) {
         // Removes the first "~s" after section 16's title, the end of its page; the problem is
         // expected on the line of section 17's title.
         l.erase(l.begin() + IndexOf(l, "~s", TitleOf(l, 16)));
         return TitleOf(l, 17) + 1;
     },
     "section 16 ends the page \"Variables\" but no \"~s\""},
    {"SectionEndInsideAPage", [](Lines& l) { return InsertAt(l, TitleOf(l, 8), {"~s"}); },
     "inside section 7, which does not end an index page"},
    {"SectionEndBeforeTheFirstTitle", [](Lines& l) { return InsertAt(l, 0, {"~s"}); },
     "before the first title"},
    {"ReturnPromptOnAnInnerPage",
     [](Lines& l) {
         const int end = IndexOf(l, "~s", TitleOf(l, 21));
         l[std::size_t(end)] = "~s!";
         return end + 1;
     },
     "section 21 should read \"~s\""},
    {"MovePromptAtTheLastPage",
     [](Lines& l) {
         l.back() = "~s";
         return LastLine(l);
     },
     "should read \"~s!\""},
    {"TextAfterTheLastSectionEnd",
     [](Lines& l) {
         l.push_back("The end.");
         return LastLine(l);
     },
     "after the last section end"},
    {"TextBetweenSectionEndAndTitle",
     [](Lines& l) { return InsertAt(l, TitleOf(l, 7), {"Stray."}) - 1; },
     "the title of section 7 must follow"},
    {"DemoNumberNotTwoDigits",
     [](Lines& l) {
         return InsertAt(l, TextOf(l, 40), {"~cExample 7", "A", "~p"});
     },
     "two-digit demo number, not \" 7\""},
    {"BareCodeHeader",
     [](Lines& l) {
         return InsertAt(l, TextOf(l, 40), {"~c", "~p"});
     },
     "not \"~c\""},
    {"DemoNotInTheCatalogue",
     [](Lines& l) {
         // 23 and 39 draw the same message; a block numbered 00 draws none, which UnusedDemo
         // relies on to take demo 12 out of use.
         return InsertAt(l, TextOf(l, 40), {"~cExample 23", "A", "~p"});
     },
     "demo 23 is not in the catalogue"},
    {"DemoAboveTheCatalogue",
     [](Lines& l) {
         return InsertAt(l, TextOf(l, 40), {"~cExample 39", "A", "~p"});
     },
     "demo 39 is not in the catalogue"},
    {"ExampleThatCannotBeRun",
     [](Lines& l) {
         InsertAt(l, TextOf(l, 40), {"~cExample 00", "A", "~p"});
         return 0;
     },
     ""},
    {"UnusedDemo",
     [](Lines& l) {
         l[std::size_t(IndexOf(l, "~cExample 12"))] = "~cExample 00";
         return LastLine(l);
     },
     "demo 12 of the catalogue is used by no code block"},
    {"CodeLineTooWide",
     [](Lines& l) { return InsertAt(l, IndexOf(l, "~cExample 01") + 1, {std::string(45, 'X')}); },
     "code line of 45 characters"},
    {"CodeLineJustFits",
     [](Lines& l) {
         // 44 characters pass and 45 fail, which sets the width a code line may have.
         InsertAt(l, IndexOf(l, "~cExample 01") + 1, {std::string(44, 'X')});
         return 0;
     },
     ""},
    {"CodeBlockTooLong",
     [](Lines& l) {
         const int header = IndexOf(l, "~cExample 01");
         // 26 added lines plus the block's own "PRINT 0" make 27; the problem is expected on the
         // header, numbered header + 1.
         InsertAt(l, header + 1, Repeated(26, "PRINT 2"));
         return header + 1;
     },
     "code block of 27 lines"},
    {"CodeBlockClosedByABreak",
     [](Lines& l) {
         const int closing = IndexOf(l, "~p", IndexOf(l, "~cExample 01"));
         l[std::size_t(closing)] = "~b";
         return closing + 1;
     },
     "closes the code block of line 4 and is passed over"},
    {"ScreenTooLong",
     [](Lines& l) { return InsertAt(l, TextOf(l, 3), Repeated(22, "One more line.")) + 22; },
     "text pane overflows"},
    {"ScreenFillsThePane",
     [](Lines& l) {
         // 21 added lines and the section's text line make 22, a full pane; ScreenTooLong's 22
         // plus that line make 23, and its + 22 is that 23rd line.
         InsertAt(l, TextOf(l, 40), Repeated(21, "One more line."));
         return 0;
     },
     ""},
    {"WrappedLinesOverflow",
     [](Lines& l) {
         // Each 174-character line must take 5 rows: four of them fill 20 and fit, the fifth,
         // returned as + 4, reaches 25.
         return InsertAt(l, TextOf(l, 40), Repeated(5, std::string(170, 'w') + " end")) + 4;
     },
     "text pane overflows"},
    {"WrappedWordsNeedMoreRowsThanCharacters",
     [](Lines& l) {
         // 62 characters would fit in two rows, but three words of 20 take three.
         const std::string word(20, 'w');
         // Three rows each: seven lines fill 21 rows and the eighth, returned as + 7, reaches 24.
         return InsertAt(l, TextOf(l, 40), Repeated(8, word + " " + word + " " + word)) + 7;
     },
     "text pane overflows"},
    {"TextAccumulatesOverPauses",
     [](Lines& l) {
         Lines screen = Repeated(12, "Text.");
         screen.push_back("~p");
         screen.insert(screen.end(), 12, "More text.");
         // 12 lines, the "~p" and 11 more put the 23rd text line at + 23, so a pause does not
         // empty the pane.
         return InsertAt(l, TextOf(l, 40), screen) + 23;
     },
     "text pane overflows"},
    {"TextAccumulatesOverCodeBlocks",
     [](Lines& l) {
         Lines screen = Repeated(12, "Text.");
         screen.insert(screen.end(), {"~cExample 01", "A", "B", "~p"});
         screen.insert(screen.end(), 12, "More text.");
         // + 26 is the 11th "More text.", the 23rd text line if the block's four lines take no
         // rows of the pane.
         return InsertAt(l, TextOf(l, 40), screen) + 26;
     },
     "text pane overflows"},
    {"BreakClearsThePane",
     [](Lines& l) {
         // After the "~b" the pane holds only the 12 later lines and the section text, 13 in all,
         // so nothing overflows.
         Lines screen = Repeated(12, "Text.");
         screen.push_back("~b");
         screen.insert(screen.end(), 12, "More text.");
         InsertAt(l, TextOf(l, 40), screen);
         return 0;
     },
     ""},
    {"UnshownPreambleMayBeLong",
     [](Lines& l) {
         // Forty lines ahead of the first title count toward no pane.
         InsertAt(l, 0, Repeated(40, "Notes for authors."));
         return 0;
     },
     ""},
    {"UpperCaseMarker", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"~Pause"}); },
     "\"~P\" is no marker"},
    {"LoneTilde", [](Lines& l) { return InsertAt(l, TextOf(l, 3), {"~"}); }, "lone \"~\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LessonCheckProblems, testing::ValuesIn(ProblemCases),
                         [](const testing::TestParamInfo<ProblemCase>& info) {
                             return info.param.name;
                         });

TEST(LessonCheck, ProblemsComeInLineOrder) {
    // Two problems far apart: a tab near the top and a title after the final section end.
    Lines lines = GoodScript();
    lines.push_back("~tAbout Ostrel");
    lines.insert(lines.begin() + TextOf(lines, 3), "\t");
    const std::vector<LessonProblem> problems = Check(lines);
    ASSERT_GE(problems.size(), 2u);
    EXPECT_TRUE(std::is_sorted(
        problems.begin(), problems.end(),
        [](const LessonProblem& a, const LessonProblem& b) { return a.line < b.line; }));
}

TEST(LessonCheck, EmptyScriptReportsMissingTitlesAndDemos) {
    const std::vector<LessonProblem> problems = Check({});
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().line, 1);
    EXPECT_NE(problems.front().message.find("0 section titles"), std::string::npos)
        << Describe(problems);
}

} // namespace
