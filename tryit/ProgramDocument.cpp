/*
 * Tracks what the editor's text belongs to and whether replacing it would lose work. An example or
 * an unsaved program is known by its store key. A file keeps its path and the text last saved,
 * always ending in a line feed, and the editor's text is normalised the same way before the two
 * are compared. Reading a file drops a leading byte-order mark, falls back to Latin-1 and turns
 * every line ending into a line feed.
 */
#include "tryit/ProgramDocument.h"

#include "tryit/EditStore.h"
#include "platform/vcl/SysUtils.h"


namespace {

// A program of the learner's own that is no file yet.
const std::string UnsavedKey = "own-program";

// Empty text counts as blank too.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// True when text is well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Counts the continuation bytes that the lead byte announces. A stray continuation byte,
        // or a lead of 0xF8 or more, gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // Leads 0xC0 and 0xC1 would start an overlong two-byte form. The size test fails when a
        // sequence runs past the end, as a lone 0xC3 as the last byte does.
        if (extra < 0 || (extra == 1 && lead < 0xC2) || text.size() - i <= std::size_t(extra))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + std::size_t(k)]) & 0xC0) != 0x80)
                return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            result += c;
        } else {
            // Each byte from 0x80 up becomes two bytes; for example, 0xE9 gives 0xC3 0xA9.
            result += char(0xC0 | (byte >> 6));
            result += char(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

} // namespace

const std::string ProgramDocument::NewProgramText = "Option Explicit\n"
                                                    "\n"
                                                    "Sub Form_Load()\n"
                                                    "   \n"
                                                    "End Sub\n";

ProgramDocument ProgramDocument::ForExample(std::string exampleCode) {
    ProgramDocument document;
    document.kind_ = Kind::Example;
    document.example_ = std::move(exampleCode);
    return document;
}

ProgramDocument ProgramDocument::Unsaved() {
    return ProgramDocument();
}

ProgramDocument ProgramDocument::ForFile(std::string path, std::string savedText) {
    ProgramDocument document;
    document.savedAs(std::move(path), std::move(savedText));
    return document;
}

std::string ProgramDocument::storeKey() const {
    switch (kind_) {
    // An example's edit is filed under a key that EditStore derives from the example's code.
    case Kind::Example: return EditStore::KeyOf(example_);
    case Kind::Unsaved: return UnsavedKey;
    case Kind::File: break;
    }
    return {};
}

std::string ProgramDocument::fileName() const {
    return kind_ == Kind::File ? ExtractFileName(path_) : std::string();
}

bool ProgramDocument::needsSaving(const std::string& editorText) const {
    switch (kind_) {
    case Kind::Example: return false;
    // The untouched template, or whitespace alone, is no work worth asking about.
    case Kind::Unsaved: return editorText != NewProgramText && !IsBlank(editorText);
    case Kind::File: break;
    }
    return changedSince(editorText);
}

bool ProgramDocument::changedSince(const std::string& editorText) const {
    // Both sides are compared in their saved form. So editor text that lacks only the final line
    // feed, such as "End Sub" against a saved "End Sub\n", counts as no change.
    return kind_ == Kind::File && ProgramTextForFile(editorText) != savedText_;
}

void ProgramDocument::savedAs(std::string path, std::string text) {
    kind_ = Kind::File;
    example_.clear();
    path_ = std::move(path);
    savedText_ = ProgramTextForFile(text);
}

std::optional<std::string> ProgramTextFromFile(const std::string& bytes) {
    if (bytes.find('\0') != std::string::npos)
        return std::nullopt;
    // The mark is dropped only at the very start, and before the UTF-8 test.
    std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    if (!IsUtf8(text))
        text = Latin1ToUtf8(text);
    std::string result;
    result.reserve(text.size());
    // CR LF becomes LF and a lone CR becomes LF; for example, "a\r\nb\rc" gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            result += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            result += '\n';
    }
    return result;
}

std::string ProgramTextForFile(const std::string& editorText) {
    // Empty text is saved as it is, with no line feed added.
    if (editorText.empty() || editorText.back() == '\n')
        return editorText;
    return editorText + "\n";
}
