/*
 * Checks a lesson script line by line and then as the tutor walks it, returning problems sorted by
 * 1-based line. Run first checks each line's bytes and "~" marker, then matches the title lines
 * against the index's topics. It then replays the screens: text rows are summed per screen against
 * the text pane, code blocks are measured against the code pane with their demo numbers collected,
 * and section ends are checked where an index page ends. Catalogue demos that no code block used
 * are reported last.
 */
#include "tools/LessonCheck.h"

#include "demos/Demos.h"
#include "lessons/BTutor.h"
#include "lessons/Topics.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// Safe estimates of what the tutor's panes hold at their design size: the text
// pane wraps Arial 13 px bold in 296 x 320 px, the code pane shows Arial 11 px
// bold in 308 x 320 px without wrapping.
constexpr int TextPaneColumns = 36;
constexpr int TextPaneRows = 22;
constexpr int CodePaneColumns = 44;
constexpr int CodePaneRows = 26;

constexpr int TopicCount = int(Topics.size());

bool EndsIndexPage(int section) {
    // Valid for sections 1 to TopicCount. The last section ends a page, and any other section does
    // when the next topic lies on another index page.
    return section == TopicCount ||
           Topics[std::size_t(section - 1)].pageIndex != Topics[std::size_t(section)].pageIndex;
}

std::string ExpectedSectionEnd(int section) {
    // Only the last section ends with "~s!"; every other page end reads "~s".
    return section == TopicCount ? "~s!" : "~s";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One character of UTF-8 text: its code, or -1 for bytes that are no UTF-8,
// and how many bytes it takes (one for a byte that is no UTF-8).
struct Utf8Character {
    long code;
    std::size_t length;
};

Utf8Character DecodeUtf8(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return (unsigned char)text[i]; };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    // Lead bytes 80 to C1 are continuation bytes or start only overlong forms, so they get length
    // 0 and are rejected. Leads above F4 would exceed U+10FFFF.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return {-1, 1};
    // The lead byte keeps 7 - length bits. For "é", bytes C3 A9: 0x7F >> 2 = 0x1F keeps 3, and (3
    // << 6) | 0x29 = 0xE9 = 233.
    long code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {-1, 1};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong encodings, values past U+10FFFF and UTF-16 surrogates are not UTF-8 either.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {-1, 1};
    return {code, length};
}

bool IsPrintable(long code) {
    // Codes 0 to 31, 127 and 128 to 159 are not printable; everything from 160 up is.
    return (code >= 32 && code <= 126) || code >= 160;
}

// Rows a line takes in the text pane when it is wrapped at blanks; a word
// longer than a row is broken.
int WrappedRows(const std::string& line) {
    // An empty or blank line still takes one row.
    int rows = 1;
    int column = 0;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        int length = int(word.size());
        // A word that does not fit after the previous one starts a new row. With words of 30 and
        // 10 characters, 30 + 1 + 10 = 41 > 36, so the line takes 2 rows.
        if (column > 0 && column + 1 + length > TextPaneColumns) {
            ++rows;
            column = 0;
        }
        if (column > 0) {
            column += 1 + length;
            continue;
        }
        // Only a word at the start of a row is broken: a 40-character word takes one extra row and
        // leaves the column at 4.
        while (length > TextPaneColumns) {
            ++rows;
            length -= TextPaneColumns;
        }
        column = length;
    }
    return rows;
}

class LessonChecker {
  public:
    explicit LessonChecker(const TStringList& script) : script_(script) {}

    std::vector<LessonProblem> Run() {
        for (int index = 0; index < script_.Count(); ++index) {
            CheckCharacters(index);
            CheckMarker(index);
        }
        CheckTitles();
        WalkScreens();
        CheckUnusedDemos();
        // stable_sort keeps problems of one line in the order the checks found them.
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const LessonProblem& a, const LessonProblem& b) { return a.line < b.line; });
        return problems_;
    }

  private:
    void Report(int index, const std::string& message) {
        problems_.push_back({index + 1, message});
    }
    int LastIndex() const { return std::max(script_.Count() - 1, 0); }
    enum LineKind KindAt(int index) const { return LineKind(script_[index]); }

    // The script is UTF-8 text, the program's own encoding; columns count bytes.
    void CheckCharacters(int index) {
        const std::string& line = script_[index];
        // Only the first bad character of a line is reported, since the loop returns there;
        // columns are 1-based.
        for (std::size_t at = 0; at < line.size();) {
            const Utf8Character character = DecodeUtf8(line, at);
            const std::string column = std::to_string(at + 1);
            if (character.code < 0) {
                Report(index, "byte " + std::to_string((unsigned char)line[at]) + " in column " +
                                  column + " is no UTF-8 text");
                return;
            }
            if (!IsPrintable(character.code)) {
                Report(index, character.code == '\t'
                                  ? "tab in column " + column + "; use blanks"
                                  : "character code " + std::to_string(character.code) +
                                        " in column " + column + " is not printable text");
                return;
            }
            at += character.length;
        }
    }

    // "~" before anything but a marker letter is shown as it stands, which is
    // rarely what the author meant.
    void CheckMarker(int index) {
        const std::string& line = script_[index];
        // A line starting with "~" that LineKind still classes as text is reported with its first
        // two characters quoted.
        if (!line.empty() && line[0] == '~' && KindAt(index) == lkText)
            Report(index, Quoted(line.substr(0, 2)) + " is no marker; the line is shown as text");
        else if (line == "~")
            Report(index, "a lone \"~\" is no marker; the line is shown as text");
    }

    // The program takes the n-th title line as section n, the last line excepted.
    void CheckTitles() {
        int section = 0;
        for (int index = 0; index < script_.Count(); ++index) {
            if (KindAt(index) != lkTitle)
                continue;
            if (index == script_.Count() - 1) {
                Report(index, "a title on the last line never starts a section");
                continue;
            }
            ++section;
            // The first two characters are dropped before the title is compared with the caption.
            const std::string title = script_[index].substr(2);
            if (section > TopicCount) {
                Report(index, "title " + Quoted(title) + " would be section " +
                                  std::to_string(section) + "; the index has " +
                                  std::to_string(TopicCount) + " topics");
                continue;
            }
            const std::string caption(Topics[std::size_t(section - 1)].caption);
            if (title != caption)
                Report(index, "section " + std::to_string(section) + " is titled " + Quoted(title) +
                                  "; the index calls it " + Quoted(caption));
        }
        // Too few titles is reported once, at the last line.
        if (section < TopicCount)
            Report(LastIndex(), "the script has " + std::to_string(section) +
                                    " section titles; the index has " + std::to_string(TopicCount) +
                                    " topics");
    }

    // Walks the lines as pressing Next would, pane by pane.
    void WalkScreens() {
        int section = 0;
        for (int index = 0; index < script_.Count(); ++index) {
            switch (KindAt(index)) {
            case lkText:
            case lkShort:
                // Text before the first title belongs to no screen and is not counted.
                if (section > 0)
                    AddToScreen(index);
                break;
            case lkTitle:
                // The end check for the previous section must run before section moves on to the
                // new one.
                CheckSectionEndBefore(index, section);
                ++section;
                EndScreen();
                break;
            case lkCodeHeader:
                // The loop's ++index then skips the closing line that WalkCodeBlock returns.
                index = WalkCodeBlock(index, section);
                break;
            case lkBreak:
                EndScreen();
                break;
            case lkPause:
                break;
            case lkSectionEnd:
                CheckSectionEnd(index, section);
                EndScreen();
                break;
            }
        }
        // The last screen is checked even when no break or title ends it.
        EndScreen();
        if (section > 0 && section <= TopicCount && EndsIndexPage(section) &&
            sectionEnds_.count(section) == 0)
            Report(LastIndex(), "the script ends without the " +
                                    Quoted(ExpectedSectionEnd(section)) + " of section " +
                                    std::to_string(section));
    }

    void AddToScreen(int index) {
        // overflowIndex_ follows each line added while the screen still fits, so it ends up naming
        // the line that took it past 22 rows. At 20 rows, a 3-row line is recorded and the screen
        // reaches 23; later lines no longer move it.
        if (screenRows_ <= TextPaneRows)
            overflowIndex_ = index;
        screenRows_ += WrappedRows(script_[index]);
    }

    void EndScreen() {
        if (screenRows_ > TextPaneRows)
            Report(overflowIndex_, "the text pane overflows here: this screen needs about " +
                                       std::to_string(screenRows_) + " rows, the pane shows " +
                                       std::to_string(TextPaneRows));
        screenRows_ = 0;
    }

    // Returns the index of the block's closing line, which the tutor passes
    // over whatever it is.
    int WalkCodeBlock(int header, int& section) {
        CheckDemoNumber(header);
        int index = header + 1;
        // The block runs over text and short lines, and each is measured unwrapped, in bytes,
        // against the code pane.
        for (; index < script_.Count() && (KindAt(index) == lkText || KindAt(index) == lkShort);
             ++index) {
            const int width = int(script_[index].size());
            if (width > CodePaneColumns)
                Report(index, "code line of " + std::to_string(width) +
                                  " characters is wider than the code pane (" +
                                  std::to_string(CodePaneColumns) + ")");
        }
        const int codeLines = index - header - 1;
        if (codeLines > CodePaneRows)
            Report(header, "code block of " + std::to_string(codeLines) +
                               " lines is longer than the code pane (" +
                               std::to_string(CodePaneRows) + ")");
        // When the script ends inside the block there is no closing line to check. A closing title
        // is skipped by the walk, so section is advanced here for it.
        if (index < script_.Count() && KindAt(index) != lkPause) {
            Report(index, "this line closes the code block of line " + std::to_string(header + 1) +
                              " and is passed over; close code blocks with \"~p\"");
            if (KindAt(index) == lkTitle)
                ++section;
        }
        return index;
    }

    void CheckDemoNumber(int header) {
        const std::string& line = script_[header];
        // The demo number is the header's last two characters; 00 passes and is recorded like a
        // catalogue demo.
        const std::string id = line.substr(line.size() - 2);
        if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            Report(header, "code header must end in a two-digit demo number, not " + Quoted(id));
            return;
        }
        const int number = std::stoi(id);
        if (number != 0 && !IsCatalogueDemo(number)) {
            Report(header, "demo " + id +
                               " is not in the catalogue (00 marks an example "
                               "that cannot be run)");
            return;
        }
        usedDemos_.insert(number);
    }

    void CheckUnusedDemos() {
        // Every catalogue demo that no header recorded is reported at the last line.
        for (const DemoEntry& demo : DemoCatalogue())
            if (usedDemos_.count(demo.number) == 0)
                Report(LastIndex(), "demo " + std::to_string(demo.number) +
                                        " of the catalogue is used by no code block");
    }

    void CheckSectionEnd(int index, int section) {
        if (section == 0) {
            Report(index, "section end before the first title");
            return;
        }
        // The section must end an index page. Otherwise the end is rejected before it is recorded,
        // so a later valid end still counts as the first.
        if (section > TopicCount || !EndsIndexPage(section)) {
            Report(index, "section end inside section " + std::to_string(section) +
                              ", which does not end an index page");
            return;
        }
        // insert returns false for a section already ended, so a second end is reported and its
        // text and position go unchecked.
        if (!sectionEnds_.insert(section).second) {
            Report(index, "second section end in section " + std::to_string(section));
            return;
        }
        const std::string expected = ExpectedSectionEnd(section);
        if (script_[index] != expected)
            Report(index, "the section end of section " + std::to_string(section) +
                              " should read " + Quoted(expected));
        const bool last = index == script_.Count() - 1;
        // The last section's end must be the script's last line. Any other end must be followed
        // directly by the next title, which a missing next line also fails.
        if (section == TopicCount && !last)
            Report(index + 1, "lines after the last section end");
        else if (section < TopicCount && (last || KindAt(index + 1) != lkTitle))
            Report(index, "the title of section " + std::to_string(section + 1) +
                              " must follow this section end directly");
    }

    // A title that begins a new index page needs the section end of the page before.
    void CheckSectionEndBefore(int title, int section) {
        // section < TopicCount keeps EndsIndexPage in range. Only a page that ended without a
        // recorded section end is reported, at the new title's line.
        if (section > 0 && section < TopicCount && EndsIndexPage(section) &&
            sectionEnds_.count(section) == 0)
            Report(title,
                   "section " + std::to_string(section) + " ends the page " +
                       Quoted(std::string(
                           PageNames[std::size_t(Topics[std::size_t(section - 1)].pageIndex)])) +
                       " but no " + Quoted(ExpectedSectionEnd(section)) +
                       " comes before this title");
    }

    const TStringList& script_;
    std::vector<LessonProblem> problems_;
    std::set<int> usedDemos_;
    std::set<int> sectionEnds_;
    int screenRows_ = 0;
    int overflowIndex_ = 0;
};

} // namespace

std::vector<LessonProblem> CheckLessonScript(const TStringList& script) {
    return LessonChecker(script).Run();
}
