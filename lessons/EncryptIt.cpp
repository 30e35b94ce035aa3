/*
 * Deciphers and enciphers the lesson file with a byte-wise stream cipher whose 16-bit key advances
 * on every enciphered byte. CipherKey holds that key and is used the same way in both directions.
 * Decoding works in place in one memory stream. Encoding builds a new string and writes it to a
 * fresh stream.
 */
#include "lessons/EncryptIt.h"

#include "platform/vcl/Classes.h"

namespace {

class CipherKey {
  public:
    explicit CipherKey(WORD initial) : key_(initial) {}
    // The mask is the key's high byte; the initial key 0x7C29, for example, gives the mask 0x7C.
    BYTE Mask() const { return BYTE(key_ >> 8); }
    // Unsigned 32-bit arithmetic wraps, and its low 16 bits are the 16-bit result.
    void Advance(BYTE cipherByte) {
        key_ = WORD((std::uint32_t(key_) + cipherByte) * LessonKeyMultiplier + LessonKeyAddend);
    }

  private:
    WORD key_;
};

} // namespace

void DecodeLessonFile(const std::string& source, const std::string& target, WORD initialKey) {
    // Deciphered in place: the file may be large, and one buffer is enough.
    TMemoryStream stream;
    stream.LoadFromFile(source);
    CipherKey key(initialKey);
    BYTE* const bytes = stream.Memory();
    for (int index = 0; index < stream.Size(); ++index) {
        // The enciphered byte is kept before it is overwritten, because the key must advance with
        // it and not with the plain byte. Only then does decoding follow the encoder's key
        // sequence.
        const BYTE cipherByte = bytes[index];
        bytes[index] = cipherByte ^ key.Mask();
        key.Advance(cipherByte);
    }
    stream.SaveToPrivateFile(target);
}

std::string EncodeLessonBytes(const std::string& plain, WORD initialKey) {
    CipherKey key(initialKey);
    std::string cipher;
    cipher.reserve(plain.size());
    for (const char plainChar : plain) {
        const BYTE cipherByte = BYTE(plainChar) ^ key.Mask();
        // The key advances with the byte just produced, as the decoder advances with the byte it
        // reads; swapping in the plain byte would desynchronise the two.
        key.Advance(cipherByte);
        cipher.push_back(char(cipherByte));
    }
    return cipher;
}

void EncodeLessonFile(const std::string& source, const std::string& target, WORD initialKey) {
    TMemoryStream input;
    input.LoadFromFile(source);
    // The string is sized to the whole stream first so that Read fills it completely; an empty
    // source gives an empty cipher.
    std::string plain(std::size_t(input.Size()), '\0');
    input.Read(plain.data(), input.Size());
    const std::string cipher = EncodeLessonBytes(plain, initialKey);
    TMemoryStream output;
    output.Write(cipher.data(), int(cipher.size()));
    output.SaveToFile(target);
}
