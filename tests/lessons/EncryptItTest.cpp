// The lesson file cipher: fixed vectors, round trips, and the file failures.

#include "TempFiles.h"

#include "lessons/EncryptIt.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace std::string_literals;

// A fixed case: the plain bytes, the starting key, and the exact cipher bytes they must encode to.
struct CipherVector {
    std::string plain;
    WORD key;
    std::string cipher;
};

// Worked out by hand from the key rule: the first byte is XORed with the high
// byte of the initial key, and each cipher byte then moves the key on.
const CipherVector Vectors[] = {
    {"", LessonInitialKey, ""},
    {"A", LessonInitialKey, "\x3D"},
    {"\xFF", LessonInitialKey, "\x83"},
    {"\0\0\0\0"s, LessonInitialKey, "\x7C\xE6\x9A\x6D"},
    {"~tAbout Ostrel\r\n", LessonInitialKey,
     "\x02\x86\x67\x54\x13\x01\x56\x9C\x56\x0A\x8F\x41\xF5\x61\x93\x6A"},
    {"AB", 0x0000, "\x41\x7C"},
    {"\0\0\0"s, 0xFFFF, "\xFF\x76\xAA"},
};

// On failure the message gives the key and the length, not the bytes, which are mostly
// unprintable.
TEST(LessonCipher, EncodesTheKnownVectors) {
    for (const CipherVector& vector : Vectors)
        EXPECT_EQ(EncodeLessonBytes(vector.plain, vector.key), vector.cipher)
            << "key " << vector.key << ", " << vector.plain.size() << " bytes";
}

// Decoding goes through files. The same output name is reused for every vector, so each decode
// must also replace the previous vector's output, including with an empty one.
TEST(LessonCipher, DecodesTheKnownVectors) {
    TempDir dir;
    for (const CipherVector& vector : Vectors) {
        WriteBytes(dir.File("in.bin"), vector.cipher);
        DecodeLessonFile(dir.File("in.bin"), dir.File("out.txt"), vector.key);
        EXPECT_EQ(ReadBytes(dir.File("out.txt")), vector.plain);
    }
}

class RoundTrip : public testing::TestWithParam<int> {};

// The parameter is both the length and the seed, so each case is repeatable. The bytes cover the
// full 0 to 255 range, and the key is the low 16 bits of one more draw.
TEST_P(RoundTrip, DecodingGivesBackTheSameBytes) {
    std::mt19937 random{unsigned(GetParam())};
    std::string plain(std::size_t(GetParam()), '\0');
    for (char& byte : plain)
        byte = char(random() & 0xFF);
    const WORD key = WORD(random());
    TempDir dir;
    WriteBytes(dir.File("Ostrel.bin"), EncodeLessonBytes(plain, key));
    DecodeLessonFile(dir.File("Ostrel.bin"), dir.File("plain.txt"), key);
    EXPECT_EQ(ReadBytes(dir.File("plain.txt")), plain);
}

// The lengths run from empty and a single byte up to 100003.
INSTANTIATE_TEST_SUITE_P(Lengths, RoundTrip, testing::Values(0, 1, 2, 255, 4096, 100003));

// Encoding through files must give exactly the bytes the in-memory encoder gives for the same
// text.
TEST(LessonCipher, FileEncoderMatchesTheByteEncoder) {
    TempDir dir;
    const std::string plain = "~tAbout Ostrel\r\nText\r\n~s!\r\n";
    WriteBytes(dir.File("lessons.txt"), plain);
    EncodeLessonFile(dir.File("lessons.txt"), dir.File("Ostrel.bin"), LessonInitialKey);
    EXPECT_EQ(ReadBytes(dir.File("Ostrel.bin")), EncodeLessonBytes(plain, LessonInitialKey));
}

// The source is opened before any target is made: after the open error no output file exists.
TEST(LessonCipher, MissingSourceRaisesOpenErrorAndCreatesNoTarget) {
    TempDir dir;
    try {
        DecodeLessonFile(dir.File("Ostrel.bin"), dir.File("out.txt"), LessonInitialKey);
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot open file " + dir.File("Ostrel.bin"));
    }
    EXPECT_FALSE(FileExists(dir.File("out.txt")));
}

// A target whose parent directory is missing raises the create error with the target's path as
// given.
TEST(LessonCipher, UncreatableTargetRaisesCreateError) {
    TempDir dir;
    WriteBytes(dir.File("Ostrel.bin"), "abc");
    const std::string target = dir.File("missing-dir/out.txt");
    try {
        DecodeLessonFile(dir.File("Ostrel.bin"), target, LessonInitialKey);
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot create file " + target);
    }
}

class DecipheredTarget : public testing::TestWithParam<bool> {};

// Whether the target is new or a readable leftover, it ends up holding just the
// new text, readable and writable by its owner alone.
TEST_P(DecipheredTarget, IsReplacedAndPrivate) {
    using std::filesystem::perms;
    TempDir dir;
    WriteBytes(dir.File("Ostrel.bin"), EncodeLessonBytes("new", LessonInitialKey));
    const bool leftover = GetParam();
    if (leftover) {
        WriteBytes(dir.File("out.txt"), "an older and longer text");
        std::filesystem::permissions(dir.File("out.txt"), perms::owner_read | perms::owner_write |
                                                              perms::group_read |
                                                              perms::others_read);
    }
    DecodeLessonFile(dir.File("Ostrel.bin"), dir.File("out.txt"), LessonInitialKey);
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "new");
    const perms mode = std::filesystem::status(dir.File("out.txt")).permissions();
    EXPECT_EQ(mode, perms::owner_read | perms::owner_write) << "mode " << std::oct << int(mode);
}

INSTANTIATE_TEST_SUITE_P(Leftover, DecipheredTarget, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ReadableLeftover" : "NoFile";
                         });

} // namespace
