// The help file: parsing, lookup, search, and the program's own help file.

#include "platform/vcl/HelpFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using Kind = HelpBlock::Kind;
using SpanKind = HelpSpan::Kind;

// A line starting with ';' is a comment, and '-' in place of a context number leaves the topic at
// context 0. Lines of one paragraph are joined with a space, and an indented line continues a list
// item. A link without '|' takes its text from its target's title.
const char* const SampleHelpFile = R"(; A comment before the first topic.

@topic home - Sample Help
@contents
Welcome to the sample. This sentence
goes on over two lines.

See [[keys]] and [[missing-file|what happens without a file]].

@topic keys 84 Keys at a Glance
## Stepping
- **Full stop** steps on,
  over a continued line.
- Comma steps back.
1. Open a lesson.
2. Press F5.

@topic missing-file - When the File Is Missing
Nothing works without the file; see [[home|the start]].
)";

TEST(HelpFileParse, ReadsTopicsBlocksAndLinks) {
    const auto file = HelpFile::Parse(SampleHelpFile);
    // The streamed message is built only when the assertion fails, so front() is called only when
    // there is at least one error.
    ASSERT_TRUE(file.Errors().empty()) << file.Errors().front().ToString();
    ASSERT_EQ(file.Topics().size(), 3u);

    const auto& home = file.Topics()[0];
    EXPECT_EQ(home.id, "home");
    EXPECT_EQ(home.context, 0u);
    EXPECT_EQ(home.title, "Sample Help");
    // Contents() points into Topics(), so the address of the first topic is compared.
    EXPECT_EQ(file.Contents(), &home);
    // The blank line ends the first paragraph, so the two wrapped lines make one block.
    ASSERT_EQ(home.blocks.size(), 2u);
    EXPECT_EQ(home.blocks[0],
              (HelpBlock{Kind::Paragraph,
                         {{SpanKind::Text,
                           "Welcome to the sample. This sentence goes on over two lines.",
                           {}}}}));
    // A link without its own text shows the title of its topic.
    EXPECT_EQ(home.blocks[1],
              (HelpBlock{Kind::Paragraph,
                         {{SpanKind::Text, "See ", {}},
                          {SpanKind::Link, "Keys at a Glance", "keys"},
                          {SpanKind::Text, " and ", {}},
                          {SpanKind::Link, "what happens without a file", "missing-file"},
                          {SpanKind::Text, ".", {}}}}));

    const auto& keys = file.Topics()[1];
    EXPECT_EQ(keys.context, 84u);
    // The heading, both bullets and both numbered items are one block each; the markers '##', '- '
    // and '1.' do not appear in the spans.
    ASSERT_EQ(keys.blocks.size(), 5u);
    EXPECT_EQ(keys.blocks[0], (HelpBlock{Kind::Heading, {{SpanKind::Text, "Stepping", {}}}}));
    EXPECT_EQ(keys.blocks[1],
              (HelpBlock{Kind::BulletItem,
                         {{SpanKind::Strong, "Full stop", {}},
                          {SpanKind::Text, " steps on, over a continued line.", {}}}}));
    EXPECT_EQ(keys.blocks[2].kind, Kind::BulletItem);
    EXPECT_EQ(keys.blocks[3],
              (HelpBlock{Kind::NumberedItem, {{SpanKind::Text, "Open a lesson.", {}}}}));
    EXPECT_EQ(keys.blocks[4].kind, Kind::NumberedItem);
    // PlainText joins the blocks with newlines and drops markup, so the bold span reads as plain
    // words.
    EXPECT_EQ(keys.PlainText(), "Stepping\nFull stop steps on, over a continued line.\n"
                                "Comma steps back.\nOpen a lesson.\nPress F5.");
}

TEST(HelpFileParse, AcceptsWindowsLineEndsAndTabs) {
    // Carriage returns are dropped and the tab reaches PlainText as a single space.
    const auto file = HelpFile::Parse("@topic a - A\r\n@contents\r\none\ttwo\r\n");
    ASSERT_TRUE(file.Errors().empty()) << file.Errors().front().ToString();
    ASSERT_EQ(file.Topics().size(), 1u);
    EXPECT_EQ(file.Topics()[0].title, "A");
    EXPECT_EQ(file.Topics()[0].PlainText(), "one two");
}

TEST(HelpFileLookup, FindsTopicsByContextAndId) {
    const auto file = HelpFile::Parse(SampleHelpFile);
    ASSERT_NE(file.FindByContext(84), nullptr);
    EXPECT_EQ(file.FindByContext(84)->id, "keys");
    EXPECT_EQ(file.FindByContext(85), nullptr);
    // 0 means "no help context", even though some topics have none.
    EXPECT_EQ(file.FindByContext(0), nullptr);
    // Only where uintptr_t is wider than 32 bits: 2^32 + 84 has the same low 32 bits as 84, so a
    // match would mean the context was cut down to 32 bits.
    if constexpr (sizeof(std::uintptr_t) > 4) {
        EXPECT_EQ(file.FindByContext((std::uintptr_t{1} << 32) + 84), nullptr);
    }
    ASSERT_NE(file.FindById("missing-file"), nullptr);
    EXPECT_EQ(file.FindById("missing-file")->title, "When the File Is Missing");
    // Ids are matched with their case as written.
    EXPECT_EQ(file.FindById("Missing-File"), nullptr);
}

// Bold text and links in any order and nesting; a marker inside a span that
// has already been read must not start another span.
struct InlineCase {
    const char* line;
    std::vector<HelpSpan> spans;
};

TEST(HelpFileParse, SplitsAParagraphIntoSpans) {
    // In "***x***" the span opens at the first two stars and closes at the next "**" after them,
    // at positions 4 and 5, so the bold text is "*x" and the last star is left as text. In the
    // last case a lone "]]" and an unpartnered "**" stay in the text; this loop checks only spans,
    // not errors.
    const InlineCase cases[] = {
        {"plain", {{SpanKind::Text, "plain", {}}}},
        {"**a** and **b**",
         {{SpanKind::Strong, "a", {}}, {SpanKind::Text, " and ", {}}, {SpanKind::Strong, "b", {}}}},
        {"[[t|x**y]] **z**",
         {{SpanKind::Link, "x**y", "t"}, {SpanKind::Text, " ", {}}, {SpanKind::Strong, "z", {}}}},
        {"**a [[t]]** [[t|b]]",
         {{SpanKind::Strong, "a [[t]]", {}}, {SpanKind::Text, " ", {}}, {SpanKind::Link, "b", "t"}}},
        {"[[t|a]][[t|b]]**c****d**",
         {{SpanKind::Link, "a", "t"},
          {SpanKind::Link, "b", "t"},
          {SpanKind::Strong, "c", {}},
          {SpanKind::Strong, "d", {}}}},
        {"***x***", {{SpanKind::Strong, "*x", {}}, {SpanKind::Text, "*", {}}}},
        {"a ]] b ** c", {{SpanKind::Text, "a ]] b ** c", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line becomes the only paragraph of a one-topic file marked as contents, so the
        // topic and contents rules are met.
        const auto file = HelpFile::Parse(std::string("@topic t - T\n@contents\n") + c.line);
        ASSERT_EQ(file.Topics().size(), 1u);
        ASSERT_EQ(file.Topics()[0].blocks.size(), 1u);
        EXPECT_EQ(file.Topics()[0].blocks[0].spans, c.spans);
    }
}

// A repeated id or context number is an error, but lookups and links still
// lead to the first topic that has it.
TEST(HelpFileLookup, TheFirstTopicWithAnIdOrContextWins) {
    // The second topic repeats the id a and the third repeats the context 7; context 8 is still
    // found on the second topic.
    const auto file = HelpFile::Parse("@topic a 7 First\n@contents\nSee [[a]].\n"
                                      "@topic a 8 Second\n@topic b 7 Third\n");
    ASSERT_EQ(file.Topics().size(), 3u);
    EXPECT_EQ(file.FindById("a"), &file.Topics()[0]);
    EXPECT_EQ(file.FindById("b"), &file.Topics()[2]);
    EXPECT_EQ(file.FindByContext(7), &file.Topics()[0]);
    EXPECT_EQ(file.FindByContext(8), &file.Topics()[1]);
    // spans[0] is "See "; the link shows the first topic's title, "First".
    EXPECT_EQ(file.Topics()[0].blocks[0].spans[1], (HelpSpan{SpanKind::Link, "First", "a"}));
}

struct ErrorCase {
    const char* text;
    // Counted from 1, with blank lines included.
    int line;
    const char* message; // a part of the message
};

TEST(HelpFileParse, ReportsEachMistakeWithItsLine) {
    const ErrorCase cases[] = {
        {"@topic a - A\n@contents\n@totpic b - B\n", 3, "unknown directive @totpic"},
        {"@topic a - A\n@contents\n@contents\n", 3, "only one topic can be the contents"},
        {"@topic a - A\n@contents now\n", 2, "@contents stands alone"},
        {"@contents\n@topic a - A\n", 1, "@contents stands inside a topic"},
        {"@topic a b - A\n@contents\n", 1, "context number"},
        {"@topic a 0 A\n@contents\n", 1, "context number"},
        {"@topic a -3 A\n@contents\n", 1, "context number"},
        {"@topic a 2147483648 A\n@contents\n", 1, "context number"},
        {"@topic a 12x A\n@contents\n", 1, "context number"},
        {"@topic a 40 A\n@contents\n@topic b 40 B\n", 3,
         "context number 40 is already used on line 1"},
        {"@topic a - A\n@contents\n\n@topic a - B\n", 4, "\"a\" is already used on line 1"},
        {"@topic a.b - A\n@contents\n", 1, "a topic id holds only"},
        {"@topic a 40\n@contents\n", 1, "no title"},
        {"@topic\n@contents\n", 1, "a topic id holds only"},
        {"Hello\n@topic a - A\n@contents\n", 1, "text before the first @topic"},
        {"@topic a - A\n@contents\nSee [[b|the other\n", 3, "not closed with ]]"},
        {"@topic a - A\n@contents\nA **strong word.\n", 3, "not closed with **"},
        {"@topic a - A\n@contents\n\nFirst line\nthen [[nowhere]].\n", 4,
         "unknown topic \"nowhere\""},
        {"@topic a - A\n@contents\n[[|text]]\n", 3, "names no topic"},
        {"@topic a - A\n@contents\nbinary\x01here\n", 3, "control character (code 1)"},
        {"@topic a - A\n@contents\nLatin-1 C1 \x85 code\n", 3, "control character (code 133)"},
        {"@topic a - A\n", 1, "no topic is marked with @contents"},
        {"; only a comment\n", 1, "holds no topic"},
        {"", 1, "holds no topic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = HelpFile::Parse(c.text);
        // Only the first error is checked, and only that its message contains the expected piece.
        ASSERT_FALSE(file.Errors().empty());
        EXPECT_EQ(file.Errors().front().line, c.line);
        EXPECT_NE(file.Errors().front().message.find(c.message), std::string::npos)
            << file.Errors().front().message;
    }
}

TEST(HelpFileParse, ErrorTextNamesTheLine) {
    const auto file = HelpFile::Parse("@topic a - A\n@contents\n@oops\n");
    ASSERT_EQ(file.Errors().size(), 1u);
    // ToString puts "line N: " before the message.
    EXPECT_EQ(file.Errors().front().ToString(),
              "line 3: unknown directive @oops (known: @topic, @contents)");
}

// Reduces hits to their topic ids, in the order Search returned them.
std::vector<std::string> HitIds(const std::vector<HelpSearchHit>& hits) {
    std::vector<std::string> ids;
    for (const auto& hit : hits)
        ids.push_back(hit.topic->id);
    return ids;
}

TEST(HelpFileSearch, FindsTopicsHoldingEveryWord) {
    const auto file = HelpFile::Parse(SampleHelpFile);
    using Ids = std::vector<std::string>;
    // Words match regardless of case and extra spaces, and a topic must hold every word: "steps"
    // and "file" never share a topic, and an empty or blank query finds nothing.
    EXPECT_EQ(HitIds(file.Search("comma")), Ids{"keys"});
    EXPECT_EQ(HitIds(file.Search("  STEPS   full ")), Ids{"keys"});
    EXPECT_EQ(HitIds(file.Search("steps file")), Ids{});
    EXPECT_EQ(HitIds(file.Search("")), Ids{});
    EXPECT_EQ(HitIds(file.Search("   ")), Ids{});
    // A word in a title ranks that topic first; the rest keep file order.
    EXPECT_EQ(HitIds(file.Search("file")), (Ids{"missing-file", "home"}));
    // Both topics hold "on" only in their text, so file order decides.
    EXPECT_EQ(HitIds(file.Search("on")), (Ids{"home", "keys"}));
}

TEST(HelpFileSearch, IgnoresCaseOfLatin1Letters) {
    // The title and body mix upper- and lower-case Latin-1 letters; a query written in a single
    // case must still find the topic.
    const auto file = HelpFile::Parse("@topic a - Caf\xC9\n@contents\nUn caf\xE9 cr\xC8me.\n");
    ASSERT_TRUE(file.Errors().empty());
    EXPECT_EQ(file.Search("CAF\xC9 CR\xC8ME").size(), 1u);
    EXPECT_EQ(file.Search("caf\xE9 cr\xE8me").size(), 1u);
}

TEST(HelpFileSearch, ExcerptShowsTheTextAroundTheMatch) {
    // Thirty words before and after the needle are more than the excerpt holds, so it must be cut
    // on both sides and marked with "...".
    std::string text = "@topic a - A\n@contents\n";
    for (int i = 0; i < 30; ++i)
        text += "filler" + std::to_string(i) + " ";
    text += "needle ";
    for (int i = 0; i < 30; ++i)
        text += "after" + std::to_string(i) + " ";
    const auto hits = HelpFile::Parse(text).Search("needle");
    ASSERT_EQ(hits.size(), 1u);
    const auto& excerpt = hits.front().excerpt;
    EXPECT_NE(excerpt.find("needle"), std::string::npos);
    EXPECT_TRUE(excerpt.starts_with("...")) << excerpt;
    EXPECT_TRUE(excerpt.ends_with("...")) << excerpt;
    // The excerpt stays short and begins after the first filler word.
    EXPECT_LT(excerpt.size(), 180u);
    EXPECT_EQ(excerpt.find("filler0 "), std::string::npos);
}

// ---- the program's own help file ------------------------------------------

std::string ShippedText() {
    // OSTREL_HELP_FILE is a path given to the build; reading in binary keeps the bytes, line ends
    // included, as the file holds them. A file that cannot be opened gives an empty string.
    std::ifstream in(OSTREL_HELP_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const HelpFile& ShippedFile() {
    // Parsed once on first use and shared by every test below.
    static const HelpFile file = HelpFile::Parse(ShippedText());
    return file;
}

TEST(ShippedHelpFile, ParsesWithoutErrorsAndHasContents) {
    ASSERT_FALSE(ShippedText().empty()) << "cannot read " << OSTREL_HELP_FILE;
    // Each parse error becomes its own failure, so all of them show up in one run.
    for (const auto& error : ShippedFile().Errors())
        ADD_FAILURE() << OSTREL_HELP_FILE << ", " << error.ToString();
    ASSERT_NE(ShippedFile().Contents(), nullptr);
}

TEST(ShippedHelpFile, HasATopicForEveryHelpContextOfTheProgram) {
    // Each of these context numbers must lead to a topic with more than 80 characters of plain
    // text.
    for (std::uintptr_t context : {40, 61, 83, 84, 85, 86, 87, 88, 89, 90}) {
        const auto* topic = ShippedFile().FindByContext(context);
        ASSERT_NE(topic, nullptr) << "help context " << context;
        EXPECT_GT(topic->PlainText().size(), 80u) << "help context " << context;
    }
}

// Every topic can be reached from the contents by following links.
TEST(ShippedHelpFile, EveryTopicIsReachableFromTheContents) {
    ASSERT_NE(ShippedFile().Contents(), nullptr);
    // Depth-first walk with an explicit stack. reached holds every id seen, including link targets
    // that name no topic, so each target is looked up and visited at most once.
    std::set<std::string> reached{ShippedFile().Contents()->id};
    std::vector<const HelpTopic*> toVisit{ShippedFile().Contents()};
    while (!toVisit.empty()) {
        const auto* topic = toVisit.back();
        toVisit.pop_back();
        for (const auto& block : topic->blocks)
            for (const auto& span : block.spans)
                if (span.kind == SpanKind::Link && reached.insert(span.target).second &&
                    ShippedFile().FindById(span.target))
                    toVisit.push_back(ShippedFile().FindById(span.target));
    }
    // Any topic whose id was never reached is reported by name.
    for (const auto& topic : ShippedFile().Topics())
        EXPECT_TRUE(reached.contains(topic.id)) << topic.id << " is not reachable";
}

TEST(ShippedHelpFile, TellsTheLessonKeys) {
    // Each phrase needs one topic that holds all of its words.
    for (const char* words :
         {"full stop next", "comma previous", "F5 run", "F1 help", "two presses", "F6 try it yourself",
          "F8 step one line", "F9 breakpoint"})
        EXPECT_FALSE(ShippedFile().Search(words).empty()) << words;
}

} // namespace
