/*
 * Works out the block structure of source lines for the editor without parsing them. Statements
 * splits a line into lower-case statements at colons outside quotes and stops at a comment; PartOf
 * classifies one statement as opening, continuing or closing a kind of block; PartsOf collects
 * these for a whole line. OpensBlock replays a line's parts on a small stack, while ClosesBlock
 * and SitsInsideOpener look only at the line's first part. MatchingOpener walks upward from a
 * closing line, balancing the inner blocks it passes, until it reaches an opener of the wanted
 * kind; a procedure boundary ends every search.
 */
#include "basic/Editing.h"

#include "basic/Value.h"

#include <cctype>
#include <optional>

namespace basic {

namespace {

enum class Block { If, Select, For, Do, While, Sub, Function };
enum class Role { Opens, Continues, Closes };

// What one statement does to the blocks around it.
struct BlockPart {
    Role role;
    Block block;
};

bool IsProcedure(Block block) {
    return block == Block::Sub || block == Block::Function;
}

// A letter or digit right after the word means a longer name: "format" does not start with the
// word "for".
bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word &&
           (text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()])));
}

// The character before the word must not be a letter or digit, so "athen" does not end with
// "then".
bool EndsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && text.substr(text.size() - word.size()) == word &&
           (text.size() == word.size() ||
            !std::isalnum(static_cast<unsigned char>(text[text.size() - word.size() - 1])));
}

// Only spaces and tabs are trimmed; a line that is all blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The line's statements in lower case, without its comment: the line is
// split at each colon outside a text.
std::vector<std::string> Statements(std::string_view line) {
    const std::string lower = LowerCase(line);
    std::vector<std::string> statements;
    std::size_t start = 0;
    bool inText = false;
    // The pass runs one past the end with a pretend ':' so the last statement is emitted. For `if
    // a then: b = "x:y" ' c` it yields "if a then" and `b = "x:y"`. The colon inside the quotes
    // does not split, and the apostrophe ends the scan.
    for (std::size_t i = 0; i <= lower.size(); ++i) {
        const char c = i < lower.size() ? lower[i] : ':';
        if (c == '"')
            inText = !inText;
        else if (!inText && (c == ':' || c == '\'')) {
            statements.emplace_back(Trimmed(std::string_view(lower).substr(start, i - start)));
            start = i + 1;
            if (c == '\'')
                break;
        }
    }
    return statements;
}

// The part a statement plays in a block, if any. A one-line If is no block.
std::optional<BlockPart> PartOf(std::string_view statement) {
    // Strips scope words repeatedly, in any order: "private static sub x" becomes "sub x".
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view scope : {"public", "private", "static"})
            if (StartsWithWord(statement, scope)) {
                statement = Trimmed(statement.substr(scope.size()));
                stripped = true;
            }
    }
    // Only an If whose statement ends in Then opens a block; one with a statement after Then is no
    // block part at all.
    if (StartsWithWord(statement, "if"))
        return EndsWithWord(statement, "then") ? std::optional(BlockPart{Role::Opens, Block::If}) : std::nullopt;
    if (StartsWithWord(statement, "elseif") || StartsWithWord(statement, "else"))
        return BlockPart{Role::Continues, Block::If};
    if (StartsWithWord(statement, "end")) {
        // Skips the three letters of "end". A bare End, or End followed by any other word, closes
        // nothing.
        const std::string_view what = Trimmed(statement.substr(3));
        static constexpr std::pair<std::string_view, Block> Ends[] = {
            {"if", Block::If}, {"select", Block::Select}, {"sub", Block::Sub}, {"function", Block::Function}};
        for (const auto& [word, block] : Ends)
            if (StartsWithWord(what, word))
                return BlockPart{Role::Closes, block};
        return std::nullopt;
    }
    // Order matters: "do while x" matches "do" before "while" and opens a single Do block. "select
    // case" opens Select through its first word.
    static constexpr std::tuple<std::string_view, Role, Block> Words[] = {
        {"select", Role::Opens, Block::Select}, {"case", Role::Continues, Block::Select},
        {"for", Role::Opens, Block::For},       {"next", Role::Closes, Block::For},
        {"do", Role::Opens, Block::Do},         {"loop", Role::Closes, Block::Do},
        {"while", Role::Opens, Block::While},   {"wend", Role::Closes, Block::While},
        {"sub", Role::Opens, Block::Sub},       {"function", Role::Opens, Block::Function}};
    for (const auto& [word, role, block] : Words)
        if (StartsWithWord(statement, word))
            return BlockPart{role, block};
    return std::nullopt;
}

// The block parts of a line's statements, in order. A Rem statement or a
// one-line If takes the rest of the line.
std::vector<BlockPart> PartsOf(std::string_view line) {
    std::vector<BlockPart> parts;
    for (const std::string& statement : Statements(line)) {
        if (StartsWithWord(statement, "rem"))
            break;
        const std::optional<BlockPart> part = PartOf(statement);
        if (part)
            parts.push_back(*part);
        else if (StartsWithWord(statement, "if"))
            break;
    }
    return parts;
}

std::optional<BlockPart> FirstPart(std::string_view line) {
    const std::vector<BlockPart> parts = PartsOf(line);
    if (parts.empty())
        return std::nullopt;
    return parts.front();
}

} // namespace

// A Continues that follows an open block of its own kind on this line leaves the stack alone. A
// Closes with nothing matching on this line is ignored, so "End If" alone gives false, "Else"
// alone gives true, and "Do: Loop" gives false.
bool OpensBlock(std::string_view line) {
    std::vector<Block> open;
    for (const BlockPart& part : PartsOf(line)) {
        const bool closesOpen = !open.empty() && open.back() == part.block;
        if (part.role == Role::Opens || (part.role == Role::Continues && !closesOpen))
            open.push_back(part.block);
        else if (part.role == Role::Closes && closesOpen)
            open.pop_back();
    }
    return !open.empty();
}

// True when the first part closes or continues a block, even if later parts open another: "Next:
// For" counts.
bool ClosesBlock(std::string_view line) {
    const std::optional<BlockPart> part = FirstPart(line);
    return part && part->role != Role::Opens;
}

bool SitsInsideOpener(std::string_view line) {
    const std::optional<BlockPart> part = FirstPart(line);
    return part && part->role == Role::Continues && part->block == Block::Select;
}

// Gives -1 for an index outside lines and for a line whose first part is missing or only opens.
int MatchingOpener(const std::vector<std::string>& lines, int line) {
    if (line < 0 || line >= int(lines.size()))
        return -1;
    const std::optional<BlockPart> closer = FirstPart(lines[std::size_t(line)]);
    if (!closer || closer->role == Role::Opens)
        return -1;
    const Block wanted = closer->block;
    // The blocks closed between here and the line looked at, innermost last.
    std::vector<Block> closed;
    for (int above = line - 1; above >= 0; --above) {
        const std::vector<BlockPart> parts = PartsOf(lines[std::size_t(above)]);
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            if (IsProcedure(wanted) || IsProcedure(part->block)) {
                // A procedure's end looks for its first line only, and the
                // search for anything else ends at a procedure's edge.
                if (!IsProcedure(part->block))
                    continue;
                return IsProcedure(wanted) && part->role == Role::Opens && part->block == wanted ? above : -1;
            }
            // Closers met on the way are stacked; an opener pops them only when it matches the
            // innermost one. An opener of another kind is passed over, as an If left without its
            // End If. Continues parts take no part in the balancing.
            if (part->role == Role::Closes)
                closed.push_back(part->block);
            else if (part->role == Role::Opens && !closed.empty()) {
                if (closed.back() == part->block)
                    closed.pop_back();
            } else if (part->role == Role::Opens && part->block == wanted)
                return above;
        }
    }
    return -1;
}

} // namespace basic
