/*
 * Parses the help text format into topics, each a list of blocks (paragraphs, headings, bullet and
 * numbered items) made of text, bold and link spans, and answers lookups and word searches on the
 * result. HelpFile::Parse runs one HelpFileParser over the text. ParseLine drops comments, sends @
 * lines to ParseDirective and other lines to ParseTextLine, which buffers a block until
 * FinishBlock turns it into spans. Problems never stop the parse; each is recorded with its line
 * number, and links are checked only after the last topic is read.
 */
#include "platform/vcl/HelpFile.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::uint32_t HighestContext = 2147483647;

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Tabs are allowed and read as blanks; every other control code, the C1 range
// of Latin-1 included, marks a file that is not help text (a binary file).
bool IsControlCharacter(unsigned char c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    return TrimLeft(TrimRight(s));
}

// Takes the first blank-delimited word off rest and leaves rest at the next word: "  @topic intro
// 5 Title" returns "@topic" and leaves "intro 5 Title". Without a blank, the whole of rest is the
// word and rest becomes empty.
std::string_view FirstWord(std::string_view& rest) {
    rest = TrimLeft(rest);
    const auto end = std::min(rest.find(' '), rest.size());
    const auto word = rest.substr(0, end);
    rest = TrimLeft(rest.substr(end));
    return word;
}

// "12. " at the start of a line begins a numbered item; returns its text.
bool NumberedItemText(std::string_view line, std::string_view& text) {
    // "12. Step" counts two digits and then finds ". ", giving "Step"; neither "12.Step" nor a
    // line ending in "3." is an item.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits == 0 || line.substr(digits, 2) != ". ")
        return false;
    text = line.substr(digits + 2);
    return true;
}

char FoldCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Folds byte by byte: ASCII A to Z and the Latin-1 capitals 0xC0 to 0xDE except 0xD7 move up
    // by 0x20. The length never changes, so positions in a folded string match the original.
    const bool upper = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
    return upper ? static_cast<char>(u + 0x20) : c;
}

std::string Folded(std::string_view s) {
    std::string result(s);
    std::transform(result.begin(), result.end(), result.begin(), FoldCase);
    return result;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    while (!(text = Trim(text)).empty())
        words.emplace_back(FirstWord(text));
    return words;
}

// About a line's worth of text around position at, cut at blanks, with "..."
// where the topic text goes on.
std::string ExcerptAround(const std::string& text, std::size_t at) {
    constexpr std::size_t CharactersBefore = 40;
    constexpr std::size_t ExcerptLength = 120;
    // With at = 100 the excerpt starts at the last blank at or before position 60 and ends at the
    // first blank at least 120 characters after that start. A match in the first 40 characters, or
    // no blank found before it, starts it at 0; no later blank ends it at the end of the text.
    std::size_t begin = at > CharactersBefore ? text.rfind(' ', at - CharactersBefore) : 0;
    begin = begin == std::string::npos ? 0 : begin;
    std::size_t end =
        begin + ExcerptLength < text.size() ? text.find(' ', begin + ExcerptLength) : text.size();
    end = std::min(end, text.size());
    std::string excerpt = text.substr(begin, end - begin);
    std::replace(excerpt.begin(), excerpt.end(), '\n', ' ');
    excerpt = Trim(excerpt);
    if (begin > 0)
        excerpt.insert(0, "...");
    if (end < text.size())
        excerpt += "...";
    return excerpt;
}

} // namespace

// Blocks are joined by newlines and the spans within a block run together, so bold text and link
// labels appear as plain words.
std::string HelpTopic::PlainText() const {
    std::string text;
    for (const auto& block : blocks) {
        if (!text.empty())
            text += '\n';
        for (const auto& span : block.spans)
            text += span.text;
    }
    return text;
}

std::string HelpParseError::ToString() const {
    return "line " + std::to_string(line) + ": " + message;
}

// Reads the file line by line, collecting the lines of one block (paragraph,
// heading or list item) before parsing its links and bold text.
class HelpFileParser {
  public:
    HelpFile Run(std::string_view text);

  private:
    // Indices rather than pointers, since later pushes onto the topic, block and span vectors can
    // move their elements.
    struct LinkUse {
        int line;
        std::size_t topic, block, span;
    };

    void ParseLine(std::string_view line);
    void ParseDirective(std::string_view line);
    void StartTopic(std::string_view rest);
    void MarkContents();
    void ParseTextLine(std::string_view line);
    void StartBlock(HelpBlock::Kind kind, std::string_view text);
    void FinishBlock();
    std::vector<HelpSpan> ParseInline(std::string_view text);
    void ResolveLinks();
    void Error(int line, std::string message) {
        file_.errors_.push_back({line, std::move(message)});
    }
    void Error(std::string message) { Error(lineNumber_, std::move(message)); }

    HelpFile file_;
    int lineNumber_ = 0;
    bool textOutsideTopicReported_ = false;
    std::vector<int> topicLines_; // the line each topic begins on
    std::vector<LinkUse> links_;

    bool blockOpen_ = false;
    HelpBlock::Kind blockKind_ = HelpBlock::Kind::Paragraph;
    std::string blockText_;
    int blockLine_ = 0;
};

HelpFile HelpFileParser::Run(std::string_view text) {
    while (!text.empty()) {
        ++lineNumber_;
        const auto end = std::min(text.find('\n'), text.size());
        auto line = text.substr(0, end);
        // Skips the newline too. The min keeps a last line without a newline from stepping past
        // the end, and a final newline adds no empty line.
        text.remove_prefix(std::min(end + 1, text.size()));
        // A carriage return before the newline is dropped, so CRLF files read like LF files.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ParseLine(line);
    }
    FinishBlock();
    if (file_.topics_.empty())
        Error(std::max(lineNumber_, 1), "the file holds no topic (a topic begins with @topic)");
    else if (file_.contentsIndex_ < 0)
        Error(std::max(lineNumber_, 1), "no topic is marked with @contents");
    ResolveLinks();
    return std::move(file_);
}

void HelpFileParser::ParseLine(std::string_view rawLine) {
    const auto control = std::find_if(rawLine.begin(), rawLine.end(), [](char c) {
        return IsControlCharacter(static_cast<unsigned char>(c));
    });
    // After the error, a line with a control character is skipped whole, and an open block stays
    // open.
    if (control != rawLine.end()) {
        Error("unexpected control character (code " +
              std::to_string(static_cast<unsigned char>(*control)) + "); is this a text file?");
        return;
    }
    std::string line(rawLine);
    // Tabs become blanks only after the check, so a tab-indented line counts as an indented
    // continuation.
    std::replace(line.begin(), line.end(), '\t', ' ');
    const auto trimmed = TrimRight(line);

    // trimmed has lost only its trailing blanks, so ';' and '@' mark a comment or directive only
    // in the first column; a comment line does not end an open block.
    if (trimmed.starts_with(';'))
        return;
    if (trimmed.starts_with('@')) {
        FinishBlock();
        ParseDirective(trimmed);
        return;
    }
    if (file_.topics_.empty()) {
        if (!trimmed.empty() && !textOutsideTopicReported_) {
            Error("text before the first @topic");
            textOutsideTopicReported_ = true;
        }
        return;
    }
    ParseTextLine(trimmed);
}

void HelpFileParser::ParseDirective(std::string_view line) {
    auto rest = line;
    const auto name = FirstWord(rest);
    if (name == "@topic")
        StartTopic(rest);
    else if (name == "@contents" && rest.empty())
        MarkContents();
    else if (name == "@contents")
        Error("@contents stands alone on its line");
    else
        Error("unknown directive " + std::string(name) + " (known: @topic, @contents)");
}

// "@topic intro 5 Getting started" gives id "intro", context 5 and the rest of the line, "Getting
// started", as title. A topic with a bad or repeated id is still added, so its lines have a topic,
// but it stays out of topicById_ and cannot be found by id.
void HelpFileParser::StartTopic(std::string_view rest) {
    HelpTopic topic;
    topic.id = FirstWord(rest);
    const auto context = FirstWord(rest);
    topic.title = rest;

    if (topic.id.empty() || !std::all_of(topic.id.begin(), topic.id.end(), IsIdCharacter))
        Error("a topic id holds only letters, digits, '-' and '_': \"" + topic.id + "\"");
    else if (const auto seen = file_.topicById_.find(topic.id); seen != file_.topicById_.end())
        Error("topic id \"" + topic.id + "\" is already used on line " +
              std::to_string(topicLines_[seen->second]));
    else
        file_.topicById_.emplace(topic.id, file_.topics_.size());

    if (context != "-") {
        const auto* end = context.data() + context.size();
        // The whole word must be digits forming a number from 1 to HighestContext; a missing
        // context word is empty and fails too. On failure the topic gets context 0. A repeated
        // number keeps its value, but the map still points to the first topic that used it.
        const auto [stop, failure] = std::from_chars(context.data(), end, topic.context);
        if (failure != std::errc() || stop != end || topic.context == 0 ||
            topic.context > HighestContext) {
            Error("the context number is a whole number from 1 to 2147483647, or - for none: \"" +
                  std::string(context) + "\"");
            topic.context = 0;
        } else if (const auto seen = file_.topicByContext_.find(topic.context);
                   seen != file_.topicByContext_.end()) {
            Error("context number " + std::to_string(topic.context) + " is already used on line " +
                  std::to_string(topicLines_[seen->second]));
        } else {
            file_.topicByContext_.emplace(topic.context, file_.topics_.size());
        }
    }
    if (topic.title.empty())
        Error("the topic has no title (@topic <id> <context number or -> <title>)");
    file_.topics_.push_back(std::move(topic));
    topicLines_.push_back(lineNumber_);
}

void HelpFileParser::MarkContents() {
    // @contents marks the topic most recently begun, so it belongs after that topic's @topic line;
    // a second @contents is refused and the first one stays.
    if (file_.topics_.empty())
        Error("@contents stands inside a topic");
    else if (file_.contentsIndex_ >= 0)
        Error("only one topic can be the contents; \"" +
              file_.topics_[static_cast<std::size_t>(file_.contentsIndex_)].id + "\" already is");
    else
        file_.contentsIndex_ = static_cast<int>(file_.topics_.size()) - 1;
}

// "## " makes a one-line heading that is finished at once, "- " and "12. " begin list items, and a
// blank line ends any block. "- first" followed by "  more" is one bullet item, while an
// unindented "more" starts a new paragraph; the leading blanks still on the line tell the two
// apart.
void HelpFileParser::ParseTextLine(std::string_view line) {
    std::string_view itemText;
    if (line.empty()) {
        FinishBlock();
    } else if (line.starts_with("## ")) {
        StartBlock(HelpBlock::Kind::Heading, line.substr(3));
        FinishBlock();
    } else if (line.starts_with("- ")) {
        StartBlock(HelpBlock::Kind::BulletItem, line.substr(2));
    } else if (NumberedItemText(line, itemText)) {
        StartBlock(HelpBlock::Kind::NumberedItem, itemText);
    } else if (blockOpen_ && (blockKind_ == HelpBlock::Kind::Paragraph || line.starts_with(' '))) {
        // A paragraph goes on to the next blank line; a list item goes on
        // over indented lines.
        blockText_.append(" ").append(Trim(line));
    } else {
        StartBlock(HelpBlock::Kind::Paragraph, line);
    }
}

void HelpFileParser::StartBlock(HelpBlock::Kind kind, std::string_view text) {
    FinishBlock();
    blockOpen_ = true;
    blockKind_ = kind;
    blockText_ = Trim(text);
    blockLine_ = lineNumber_;
}

void HelpFileParser::FinishBlock() {
    if (!blockOpen_)
        return;
    blockOpen_ = false;
    auto& topic = file_.topics_.back();
    topic.blocks.push_back({blockKind_, ParseInline(blockText_)});
}

// "See [[intro|the start]] and **this**." gives text "See ", a link "the start" to intro, text "
// and ", bold "this" and text ".", with neighbouring text pieces merged into one span. Markers
// inside a link or a bold run are taken literally, so nothing nests.
std::vector<HelpSpan> HelpFileParser::ParseInline(std::string_view text) {
    std::vector<HelpSpan> spans;
    auto addText = [&spans](std::string_view piece) {
        if (piece.empty())
            return;
        if (!spans.empty() && spans.back().kind == HelpSpan::Kind::Text)
            spans.back().text += piece;
        else
            spans.push_back({HelpSpan::Kind::Text, std::string(piece), {}});
    };
    // The next "[[" and "**" are looked for again only once the reading has
    // passed them, so a block is read through once however many spans it has.
    std::size_t at = 0;
    std::size_t link = text.find("[[");
    std::size_t strong = text.find("**");
    while (at < text.size()) {
        if (link < at)
            link = text.find("[[", at);
        if (strong < at)
            strong = text.find("**", at);
        const auto start = std::min(link, strong);
        addText(text.substr(at, std::min(start, text.size()) - at));
        if (start == std::string_view::npos)
            break;
        const bool isLink = start == link;
        const auto closing = text.find(isLink ? "]]" : "**", start + 2);
        if (closing == std::string_view::npos) {
            Error(blockLine_, isLink ? "a link opened with [[ is not closed with ]]"
                                     : "bold text opened with ** is not closed with **");
            addText(text.substr(start));
            break;
        }
        const auto inner = text.substr(start + 2, closing - start - 2);
        at = closing + 2;
        if (!isLink) {
            spans.push_back({HelpSpan::Kind::Strong, std::string(inner), {}});
            continue;
        }
        // The label is whatever follows the first '|'. Without one the label is empty, and
        // ResolveLinks later fills in the target's title.
        const auto bar = std::min(inner.find('|'), inner.size());
        const auto target = Trim(inner.substr(0, bar));
        const auto label = bar < inner.size() ? Trim(inner.substr(bar + 1)) : std::string_view();
        if (target.empty()) {
            Error(blockLine_, "a link names no topic: [[" + std::string(inner) + "]]");
            addText(label);
            continue;
        }
        const auto& topics = file_.topics_;
        // The block index is the number of blocks so far, because FinishBlock adds this block only
        // after ParseInline returns.
        links_.push_back(
            {blockLine_, topics.size() - 1, topics.back().blocks.size(), spans.size()});
        spans.push_back({HelpSpan::Kind::Link, std::string(label), std::string(target)});
    }
    return spans;
}

// Links can point forwards, so they are checked once every topic is known. A
// link without its own text shows the title of the topic it leads to.
void HelpFileParser::ResolveLinks() {
    // A link to an unknown topic is reported and left as it is, its text possibly empty.
    for (const auto& use : links_) {
        auto& span = file_.topics_[use.topic].blocks[use.block].spans[use.span];
        const auto* target = file_.FindById(span.target);
        if (!target)
            Error(use.line, "link to unknown topic \"" + span.target + "\"");
        else if (span.text.empty())
            span.text = target->title;
    }
}

HelpFile HelpFile::Parse(std::string_view text) {
    return HelpFileParser().Run(text);
}

const HelpTopic* HelpFile::Contents() const {
    return contentsIndex_ < 0 ? nullptr : &topics_[static_cast<std::size_t>(contentsIndex_)];
}

const HelpTopic* HelpFile::FindByContext(std::uintptr_t context) const {
    // The range test comes before the narrowing cast, so values above 32 bits cannot wrap onto a
    // stored context; 0 means no context.
    if (context == 0 || context > HighestContext)
        return nullptr;
    const auto found = topicByContext_.find(static_cast<std::uint32_t>(context));
    return found == topicByContext_.end() ? nullptr : &topics_[found->second];
}

const HelpTopic* HelpFile::FindById(std::string_view id) const {
    const auto found = topicById_.find(id);
    return found == topicById_.end() ? nullptr : &topics_[found->second];
}

// For the query "Print  Page" the words are "print" and "page", matched as substrings of the
// folded title and body, so "pages" matches too. A topic is a hit only when every word occurs
// somewhere in it. The excerpt is taken around the earliest match in the body, or from the start
// when the words occur only in the title.
std::vector<HelpSearchHit> HelpFile::Search(std::string_view query) const {
    const auto words = Words(Folded(query));
    if (words.empty())
        return {};
    struct Ranked {
        HelpSearchHit hit;
        std::size_t wordsInTitle;
    };
    std::vector<Ranked> ranked;
    for (const auto& topic : topics_) {
        const auto title = Folded(topic.title);
        const auto text = topic.PlainText();
        const auto body = Folded(text);
        std::size_t wordsInTitle = 0;
        std::size_t firstInBody = std::string::npos;
        bool all = true;
        for (const auto& word : words) {
            const bool inTitle = title.find(word) != std::string::npos;
            const auto inBody = body.find(word);
            all = all && (inTitle || inBody != std::string::npos);
            wordsInTitle += inTitle ? 1 : 0;
            firstInBody = std::min(firstInBody, inBody);
        }
        if (all) {
            const auto excerptAt = firstInBody == std::string::npos ? 0 : firstInBody;
            ranked.push_back({{&topic, ExcerptAround(text, excerptAt)}, wordsInTitle});
        }
    }
    // Topics with more query words in their title come first, and the stable sort keeps file order
    // among equals.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.wordsInTitle > b.wordsInTitle;
    });
    std::vector<HelpSearchHit> hits;
    for (auto& r : ranked)
        hits.push_back(std::move(r.hit));
    return hits;
}
