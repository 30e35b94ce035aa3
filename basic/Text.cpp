/*
 * Holds text as UTF-8 in a reference-counted buffer, where a header and the bytes share one
 * allocation charged to the running program's budget. Construction replaces bytes that start no
 * well-formed character with their Latin-1 reading, so every stored text is well-formed UTF-8. A
 * long text that is not all ASCII lazily records the byte offset of every 64th character, so
 * finding a character by index skips at most 63 characters. A buffer is changed in place only by
 * Append, and only while one Text holds it.
 */
#include "basic/Text.h"

#include "basic/Budget.h"
#include "basic/Errors.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

namespace basic {

namespace {

// Every this many characters, a text of other characters than ASCII notes the
// byte offset where the next one starts.
constexpr std::size_t OffsetStride = 64;
// Below this many bytes, a text is simply read from its start.
constexpr std::size_t ShortText = 256;

// Continuation bytes have the form 10xxxxxx, so counting the other bytes of well-formed UTF-8
// counts its characters.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of bytes, or 0.
std::size_t WellFormedLength(const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Narrowing the second byte's range rejects overlong forms: E0 followed by a byte below A0
    // would encode a code below U+0800.
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    // C0 and C1 could only start overlong two-byte forms, so they fall to the final else along
    // with bare continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The length check comes first, so p[1] is never read past the end of the bytes.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    return length;
}

bool AllAscii(std::string_view bytes) {
    std::size_t i = 0;
    // Eight bytes are tested at a time; memcpy avoids an unaligned read, and the mask picks out
    // the high bit of each byte.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

bool WellFormed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = WellFormedLength(p + i, bytes.size() - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The bytes with every byte that starts no well-formed character read as the
// Latin-1 character of its value.
std::string Repaired(std::string_view bytes) {
    std::string out;
    // Each byte read as Latin-1 takes two bytes, for example 0xE9 becomes C3 A9.
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = WellFormedLength(p + i, bytes.size() - i);
        if (length) {
            out.append(bytes.data() + i, length);
            i += length;
        } else {
            AppendCharacter(out, p[i]);
            ++i;
        }
    }
    return out;
}

std::size_t CountCharacters(std::string_view bytes) {
    std::size_t count = 0;
    for (const char c : bytes)
        count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

// The offset just past `count` characters from `offset`, or the end.
std::size_t Skip(std::string_view bytes, std::size_t offset, std::size_t count) {
    // Steps past a lead byte and then its continuation bytes; asking for more characters than
    // remain returns the size of the text.
    while (count > 0 && offset < bytes.size()) {
        ++offset;
        while (offset < bytes.size() && IsContinuation(static_cast<unsigned char>(bytes[offset])))
            ++offset;
        --count;
    }
    return offset;
}

} // namespace

// The offsets of characters 0, 64, 128, ... of a text, as far as it is known.
using Offsets = std::vector<std::uint32_t>;

// The header is followed directly by capacity bytes of text in the same allocation, and bytes()
// points just past it.
struct Text::Buffer {
    std::atomic<std::uint32_t> refs{1};
    bool ascii = true;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::size_t characters = 0;
    // This is zero when no budget was current at Make, so Free then refunds nothing.
    std::size_t charged = 0;  // bytes charged to a running program's budget
    // Built at most once per buffer on first need, and deleted with the buffer.
    std::atomic<Offsets*> offsets{nullptr};

    char* bytes() { return reinterpret_cast<char*>(this + 1); }
    std::string_view view() { return {bytes(), size}; }

    static Buffer* Make(std::size_t capacity) {
        const std::size_t total = sizeof(Buffer) + capacity;
        // Whether a budget is current is read before charging, so charged matches what Charge
        // actually took, and a failed allocation gives the charge back before rethrowing.
        const bool charging = CurrentBudget() != nullptr;
        Charge(total);
        void* raw = nullptr;
        try {
            raw = ::operator new(total);
        } catch (...) {
            Refund(total);
            throw;
        }
        auto* buffer = new (raw) Buffer;
        buffer->capacity = capacity;
        buffer->charged = charging ? total : 0;
        return buffer;
    }

    static void Free(Buffer* buffer) noexcept {
        delete buffer->offsets.load(std::memory_order_acquire);
        const std::size_t charged = buffer->charged;
        buffer->~Buffer();
        ::operator delete(buffer);
        Refund(charged);
    }

    // Notes the offsets of the characters from the last one noted to the end.
    void ExtendOffsets(Offsets& known) {
        // Starts from the last recorded offset. Only offsets inside the text are added, so a
        // character that starts exactly at the end is never recorded.
        std::size_t offset = known.back();
        const std::string_view all = view();
        for (;;) {
            offset = Skip(all, offset, OffsetStride);
            if (offset >= all.size())
                break;
            known.push_back(std::uint32_t(offset));
        }
    }

    const Offsets& KnownOffsets() {
        if (Offsets* known = offsets.load(std::memory_order_acquire))
            return *known;
        // Two threads may both build the table. The compare-exchange keeps the first one stored,
        // and the loser deletes its own copy and returns the winner's.
        auto* built = new Offsets{0};
        ExtendOffsets(*built);
        Offsets* expected = nullptr;
        if (offsets.compare_exchange_strong(expected, built, std::memory_order_acq_rel))
            return *built;
        delete built;
        return *expected;
    }
};

// Empty input leaves buffer_ null, which every accessor reads as the empty text.
Text::Text(std::string_view bytes) {
    if (bytes.empty())
        return;
    const bool ascii = AllAscii(bytes);
    std::string repaired;
    // An ASCII text is always well-formed, so only other texts are checked; repaired must outlive
    // the memcpy below because bytes then views it.
    if (!ascii && !WellFormed(bytes)) {
        repaired = Repaired(bytes);
        bytes = repaired;
    }
    buffer_ = Buffer::Make(bytes.size());
    std::memcpy(buffer_->bytes(), bytes.data(), bytes.size());
    buffer_->size = bytes.size();
    buffer_->ascii = ascii;
    buffer_->characters = ascii ? bytes.size() : CountCharacters(bytes);
}

Text Text::Repeated(std::size_t count, std::string_view character) {
    if (count == 0 || character.empty())
        return Text();
    const Text one(character);
    const std::size_t width = one.size();
    // Total size is capped at 2^40 bytes, and the test divides rather than multiplies so count *
    // width cannot overflow.
    if (count > (std::size_t(1) << 40) / width)
        throw RuntimeError(ErrOutOfMemory);
    Buffer* buffer = Buffer::Make(count * width);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(buffer->bytes() + i * width, one.data(), width);
    buffer->size = count * width;
    buffer->ascii = one.IsAscii();
    // A character argument may hold several characters: "ab" repeated 3 times gives 6 characters.
    buffer->characters = count * one.Length();
    return Text(buffer);
}

void Text::Share() const noexcept {
    buffer_->refs.fetch_add(1, std::memory_order_relaxed);
}

// Only the release that drops the count from 1 frees the buffer.
void Text::Drop() noexcept {
    if (buffer_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        Buffer::Free(buffer_);
}

const char* Text::data() const noexcept {
    return buffer_ ? buffer_->bytes() : "";
}

std::size_t Text::size() const noexcept {
    return buffer_ ? buffer_->size : 0;
}

std::size_t Text::Length() const noexcept {
    return buffer_ ? buffer_->characters : 0;
}

bool Text::IsAscii() const noexcept {
    return !buffer_ || buffer_->ascii;
}

// For a long non-ASCII text, index 130 starts at known[2], the offset of character 128, and then
// skips 2 characters.
std::size_t Text::ByteOffset(std::size_t index) const {
    if (index >= Length())
        return size();
    if (IsAscii())
        return index;
    if (size() < ShortText)
        return Skip(view(), 0, index);
    const Offsets& known = buffer_->KnownOffsets();
    return Skip(view(), known[index / OffsetStride], index % OffsetStride);
}

// upper_bound finds the first recorded offset past the given one, and the entry before it starts
// its block. known[0] is 0, so that entry always exists. An offset between known[1] and known[2]
// gives 64 plus the characters counted from known[1].
std::size_t Text::CharactersBefore(std::size_t offset) const {
    if (IsAscii())
        return offset;
    if (size() < ShortText)
        return CountCharacters(view().substr(0, offset));
    const Offsets& known = buffer_->KnownOffsets();
    const auto after = std::upper_bound(known.begin(), known.end(), offset);
    const std::size_t block = std::size_t(after - known.begin()) - 1;
    return block * OffsetStride + CountCharacters(view().substr(known[block], offset - known[block]));
}

Text Text::Characters(std::size_t first, std::size_t count) const {
    const std::size_t length = Length();
    if (first >= length || count == 0)
        return Text();
    // Asking for the whole text shares the buffer instead of copying it.
    if (first == 0 && count >= length)
        return *this;
    const std::size_t begin = ByteOffset(first);
    // Asking for more than remains ends at the text's end. In ASCII a character index is a byte
    // offset; otherwise count characters are skipped from begin.
    const std::size_t end = count >= length - first ? size() : IsAscii() ? first + count
                                                                          : Skip(view(), begin, count);
    return Text(view().substr(begin, end - begin));
}

void Text::Append(const Text& piece) {
    if (piece.empty())
        return;
    if (!buffer_) {
        *this = piece;
        return;
    }
    const std::size_t oldSize = buffer_->size;
    const std::size_t needed = oldSize + piece.size();
    // Writing in place is limited to a sole owner with enough room, so no other Text sharing the
    // buffer sees it change.
    if (buffer_->refs.load(std::memory_order_acquire) == 1 && needed <= buffer_->capacity) {
        // piece may be this very text, which is why its bytes are moved rather than copied.
        std::memmove(buffer_->bytes() + oldSize, piece.data(), piece.size());
        buffer_->size = needed;
        buffer_->characters += piece.Length();
        buffer_->ascii = buffer_->ascii && piece.IsAscii();
        // A recorded offset table is extended over the appended bytes so that later lookups see
        // the new characters.
        if (Offsets* known = buffer_->offsets.load(std::memory_order_acquire))
            buffer_->ExtendOffsets(*known);
        return;
    }
    // Room for half as much again, so that growing by pieces stays linear;
    // where the budget has no room for that, just enough.
    Buffer* grown = nullptr;
    try {
        // For example, needing 100 bytes asks for 166. If the budget refuses that, the exact size
        // is tried, and a second refusal propagates.
        grown = Buffer::Make(needed + needed / 2 + 16);
    } catch (const RuntimeError&) {
        grown = Buffer::Make(needed);
    }
    std::memcpy(grown->bytes(), buffer_->bytes(), oldSize);
    std::memcpy(grown->bytes() + oldSize, piece.data(), piece.size());
    grown->size = needed;
    grown->characters = buffer_->characters + piece.Length();
    grown->ascii = buffer_->ascii && piece.IsAscii();
    // Release comes after both copies because piece may share the old buffer.
    Release();
    buffer_ = grown;
}

int Text::Compare(const Text& other) const noexcept {
    // UTF-8 bytes sort as their characters' codes do.
    const int order = view().compare(other.view());
    // The result is reduced to -1, 0 or 1 whatever magnitude compare returns.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Rejects codes above U+10FFFF, UTF-16 surrogates, U+FDD0 to U+FDEF, and the last two codes of
// every plane.
bool IsCharacterCode(std::int64_t code) {
    if (code < 0 || code > 0x10FFFF)
        return false;
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;  // the halves of UTF-16 pairs
    if (code >= 0xFDD0 && code <= 0xFDEF)
        return false;
    return (code & 0xFFFE) != 0xFFFE;  // U+FFFE, U+FFFF, U+1FFFE, ...
}

// Writes one to four bytes, chosen by range: U+00E9 gives C3 A9, and U+20AC gives E2 82 AC.
void AppendCharacter(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Advances offset past the character it reads. Continuation bytes are not checked, and reading
// stops at the end of bytes.
char32_t NextCharacter(std::string_view bytes, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(bytes[offset++]);
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead byte's payload bits: 0x1F for a two-byte lead, 0x0F for three and
    // 0x07 for four.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra && offset < bytes.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(bytes[offset++]) & 0x3F);
    return code;
}

namespace {

// ASCII letters from..to move by shift; other letters as map says.
Text MapLetters(const Text& text, char32_t (*map)(char32_t), char from, char to, int shift) {
    // ASCII texts only shift the letters in the range; any other text is decoded, mapped character
    // by character through ICU, and re-encoded.
    if (text.IsAscii()) {
        std::string bytes(text.view());
        for (char& c : bytes)
            if (c >= from && c <= to)
                c = char(c + shift);
        return Text(bytes);
    }
    std::string out;
    out.reserve(text.size());
    const std::string_view bytes = text.view();
    for (std::size_t offset = 0; offset < bytes.size();)
        AppendCharacter(out, map(NextCharacter(bytes, offset)));
    return Text(out);
}

} // namespace

Text InUpperCase(const Text& text) {
    // The shift is -32, so 'a' becomes 'A'.
    return MapLetters(text, [](char32_t c) { return char32_t(u_toupper(UChar32(c))); }, 'a', 'z', 'A' - 'a');
}

Text InLowerCase(const Text& text) {
    return MapLetters(text, [](char32_t c) { return char32_t(u_tolower(UChar32(c))); }, 'A', 'Z', 'a' - 'A');
}

Text Reversed(const Text& text) {
    std::string out(text.view());
    if (text.IsAscii()) {
        std::reverse(out.begin(), out.end());
        return Text(out);
    }
    // Each character's bytes keep their order; the characters swap.
    const std::string_view bytes = text.view();
    // out is filled from its end backwards, with each character's bytes placed just before those
    // of the one read before it. For "aé" (61 C3 A9), 'a' lands at offset 2 and é at offsets 0 and
    // 1.
    std::size_t end = out.size();
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t start = offset;
        NextCharacter(bytes, offset);
        end -= offset - start;
        std::memcpy(out.data() + end, bytes.data() + start, offset - start);
    }
    return Text(out);
}

} // namespace basic
