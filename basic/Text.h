#pragma once
// The texts of the language. A text is a sequence of characters (Unicode code
// points) held as well-formed UTF-8 bytes. Values that hold the same text share
// one buffer, so reading a variable never copies its text; the buffer is copied
// only when a holder changes it while others still share it, and the one holder
// of a text that grows (s = s & more) grows it in place.
//
// A buffer knows how many characters it holds and whether all of them are
// ASCII: Len is immediate and an ASCII text is indexed by its bytes. A longer
// text with other characters keeps, once asked, the byte offset of every 64th
// character, so that finding a character by its number reads at most 64 of
// them, however long the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

class Text {
public:
    Text() noexcept = default;
    // Bytes that are no well-formed UTF-8 are read one by one as Latin-1
    // characters, so that every text is well formed.
    explicit Text(std::string_view bytes);
    // count copies of one character's bytes.
    static Text Repeated(std::size_t count, std::string_view character);

    // Copies share the buffer; the empty text has none, which keeps the
    // values of numbers cheap to copy and to drop.
    Text(const Text& other) noexcept : buffer_(other.buffer_) {
        if (buffer_)
            Share();
    }
    Text(Text&& other) noexcept : buffer_(other.buffer_) { other.buffer_ = nullptr; }
    Text& operator=(const Text& other) noexcept {
        if (other.buffer_)
            other.Share();
        Release();
        buffer_ = other.buffer_;
        return *this;
    }
    Text& operator=(Text&& other) noexcept {
        if (this != &other) {
            Release();
            buffer_ = other.buffer_;
            other.buffer_ = nullptr;
        }
        return *this;
    }
    ~Text() { Release(); }

    const char* data() const noexcept;
    std::size_t size() const noexcept;  // in bytes
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string ToString() const { return std::string(view()); }

    std::size_t Length() const noexcept;  // in characters
    bool IsAscii() const noexcept;
    // Where character `index` (from 0) starts, in bytes; size() from Length() on.
    std::size_t ByteOffset(std::size_t index) const;
    // How many characters start before byte `offset`, which starts a character.
    std::size_t CharactersBefore(std::size_t offset) const;
    // `count` characters from character `first` (from 0), as many as there are.
    Text Characters(std::size_t first, std::size_t count) const;

    // Grows the text where it is when nothing else shares it.
    void Append(const Text& piece);

    int Compare(const Text& other) const noexcept;
    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }

private:
    struct Buffer;
    explicit Text(Buffer* buffer) noexcept : buffer_(buffer) {}
    void Share() const noexcept;
    void Release() noexcept {
        if (buffer_)
            Drop();
        buffer_ = nullptr;
    }
    void Drop() noexcept;

    Buffer* buffer_ = nullptr;
};

// Character codes and their UTF-8 bytes.
bool IsCharacterCode(std::int64_t code);
void AppendCharacter(std::string& out, char32_t code);
// The code of the character that starts at bytes[offset] of a well-formed
// text, and the offset moved past it.
char32_t NextCharacter(std::string_view bytes, std::size_t& offset);

// Every letter with a simple upper (lower) case in that case.
Text InUpperCase(const Text& text);
Text InLowerCase(const Text& text);
// The characters in the opposite order.
Text Reversed(const Text& text);

} // namespace basic
