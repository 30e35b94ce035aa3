#pragma once
// The help file: a plain Latin-1 text of topics, each with an id, an optional
// help context number and a title, one of them marked as the contents topic.
// Parsing, lookup and search need no window; the help viewer shows the result.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A run of text inside a paragraph, list item or heading.
struct HelpSpan {
    enum class Kind { Text, Strong, Link };
    Kind kind = Kind::Text;
    std::string text;
    std::string target; // the topic id a link leads to
    friend bool operator==(const HelpSpan&, const HelpSpan&) = default;
};

struct HelpBlock {
    enum class Kind { Paragraph, Heading, BulletItem, NumberedItem };
    Kind kind = Kind::Paragraph;
    std::vector<HelpSpan> spans;
    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

struct HelpTopic {
    std::string id;
    std::uint32_t context = 0; // 0: reached by links only
    std::string title;
    std::vector<HelpBlock> blocks;

    // The words a reader sees, blocks separated by line feeds.
    std::string PlainText() const;
};

struct HelpParseError {
    int line = 0;
    std::string message;
    std::string ToString() const; // "line 12: ..."
};

struct HelpSearchHit {
    const HelpTopic* topic = nullptr; // points into the HelpFile searched
    std::string excerpt;              // the text around the first match
};

class HelpFile {
  public:
    // Reads the whole text; a file with errors still holds every topic that
    // parsed, but callers should not show it.
    static HelpFile Parse(std::string_view text);

    const std::vector<HelpParseError>& Errors() const { return errors_; }
    const std::vector<HelpTopic>& Topics() const { return topics_; }

    const HelpTopic* Contents() const;
    const HelpTopic* FindByContext(std::uintptr_t context) const;
    const HelpTopic* FindById(std::string_view id) const;

    // Topics holding every word of the query (case-insensitive), those with
    // more of the words in their title first, otherwise in file order.
    std::vector<HelpSearchHit> Search(std::string_view query) const;

  private:
    std::vector<HelpTopic> topics_;
    std::vector<HelpParseError> errors_;
    int contentsIndex_ = -1;
    // The first topic with each valid id and each context number.
    std::map<std::string, std::size_t, std::less<>> topicById_;
    std::map<std::uint32_t, std::size_t> topicByContext_;

    friend class HelpFileParser;
};
