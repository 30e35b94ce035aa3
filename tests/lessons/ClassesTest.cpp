// String lists, memory streams and the file helpers the lesson loader relies on.

#include "TempFiles.h"

#include "platform/vcl/Classes.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Copies the list out through operator[] so a whole list can be compared in one EXPECT_EQ.
Lines LinesOf(const TStringList& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// name also becomes the test's suffix through the name generator at the instantiation.
struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

class LineSplitting : public testing::TestWithParam<SplitCase> {};

// The "left over" line is added first so the comparison also shows that LoadFromFile replaces the
// list's contents instead of appending to them.
TEST_P(LineSplitting, LoadsTheLinesOfTheFile) {
    TempDir dir;
    WriteBytes(dir.File("script.txt"), GetParam().bytes);
    TStringList list;
    list.Add("left over");
    list.LoadFromFile(dir.File("script.txt"));
    EXPECT_EQ(LinesOf(list), GetParam().lines);
}

using namespace std::string_literals;

// The cases give the split rule. CR LF, a lone CR and a lone LF each end a line, and a break at
// the very end adds no empty line. LF then CR counts as two breaks while CR LF is one, so
// "a\r\r\nb" holds one empty line. A NUL ends the text, so nothing after it loads. Bytes above 127
// pass through untouched. An empty file gives no lines, but a lone "\r\n" gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Breaks, LineSplitting,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoBreak", "one", {"one"}},
                    SplitCase{"CrLf", "a\r\nb\r\nc", {"a", "b", "c"}},
                    SplitCase{"LoneCr", "a\rb\rc", {"a", "b", "c"}},
                    SplitCase{"LoneLf", "a\nb\nc", {"a", "b", "c"}},
                    SplitCase{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                    SplitCase{"FinalCrLfAddsNoLine", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"FinalCrAddsNoLine", "a\r", {"a"}},
                    SplitCase{"FinalLfAddsNoLine", "a\n", {"a"}},
                    SplitCase{"OnlyABreak", "\r\n", {""}},
                    SplitCase{"EmptyLinesInTheMiddleStay", "a\r\n\r\n\nb", {"a", "", "", "b"}},
                    SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"NulEndsTheText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
                    SplitCase{"NulFirst", "\0abc"s, {}},
                    SplitCase{
                        "HighBytesUnchanged", "caf\xE9\r\n\xA0\xFF", {"caf\xE9", "\xA0\xFF"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// The message carries the full path of the file that could not be opened.
TEST(StringList, MissingFileRaisesOpenErrorWithTheFullPath) {
    TempDir dir;
    TStringList list;
    try {
        list.LoadFromFile(dir.File("absent.txt"));
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot open file " + dir.File("absent.txt"));
    }
}

// A relative name is reported joined to the current directory, so the expected text is built from
// current_path whatever directory the test runs in.
TEST(StringList, RelativeNameIsReportedAsAFullPath) {
    TStringList list;
    try {
        list.LoadFromFile("ostrel-no-such-file.txt");
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(),
                  "Cannot open file " +
                      (std::filesystem::current_path() / "ostrel-no-such-file.txt").string());
    }
}

// Passing the directory itself as the path must raise the same open error as a missing file, not
// yield an empty list.
TEST(StringList, DirectoryCannotBeOpened) {
    TempDir dir;
    TStringList list;
    EXPECT_THROW(list.LoadFromFile(dir.File("")), EFOpenError);
}

// An empty string is kept as a line of its own, Strings and operator[] read the same entry, and
// Clear brings Count back to 0.
TEST(StringList, AddAndClear) {
    TStringList list;
    list.Add("first");
    list.Add("");
    EXPECT_EQ(LinesOf(list), (Lines{"first", ""}));
    EXPECT_EQ(list.Strings(0), "first");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The bytes include a NUL, CR LF and 0xFF. Unlike the string list, the stream keeps every one of
// them raw. The position starts at 0 after loading and ends at 5 once Read returns less than one
// byte.
TEST(MemoryStream, LoadReadsEveryByteFromTheStart) {
    TempDir dir;
    const std::string bytes = "A\0\r\n\xFF"s;
    WriteBytes(dir.File("in.bin"), bytes);
    TMemoryStream stream;
    stream.LoadFromFile(dir.File("in.bin"));
    EXPECT_EQ(stream.Size(), 5);
    EXPECT_EQ(stream.Position(), 0);
    std::string read;
    BYTE byte = 0;
    while (stream.Read(&byte, 1) == 1)
        read.push_back(char(byte));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(stream.Position(), 5);
}

// The old file is longer than the three bytes written, so reading back exactly "n\0w" shows the
// save truncates instead of overwriting in place. Write reports the count it stored.
TEST(MemoryStream, SaveTruncatesAnOlderLongerFile) {
    TempDir dir;
    WriteBytes(dir.File("out.bin"), "a much longer old content");
    TMemoryStream stream;
    const BYTE bytes[] = {'n', 0, 'w'};
    EXPECT_EQ(stream.Write(bytes, 3), 3);
    stream.SaveToFile(dir.File("out.bin"));
    EXPECT_EQ(ReadBytes(dir.File("out.bin")), "n\0w"s);
}

// Even with no bytes to write, the save still creates the file.
TEST(MemoryStream, EmptyStreamSavesAnEmptyFile) {
    TempDir dir;
    TMemoryStream().SaveToFile(dir.File("empty.bin"));
    EXPECT_TRUE(FileExists(dir.File("empty.bin")));
    EXPECT_EQ(ReadBytes(dir.File("empty.bin")), "");
}

// Loading a missing file raises the open error. Saving under a directory that does not exist
// raises the create error instead. Both messages name the path as it was given.
TEST(MemoryStream, OpenAndCreateFailuresNameTheFile) {
    TempDir dir;
    TMemoryStream stream;
    try {
        stream.LoadFromFile(dir.File("absent.bin"));
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot open file " + dir.File("absent.bin"));
    }
    const std::string unreachable = dir.File("no-such-dir/out.bin");
    try {
        stream.SaveToFile(unreachable);
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot create file " + unreachable);
    }
}

// A private file holds deciphered text: it is made afresh, owner-only, and a
// link at its name is never written through.
class PrivateFileLink : public testing::TestWithParam<bool> {};

// The parameter decides whether the symbolic link points at an existing file or dangles. Either
// way the save must fail with the create error, an existing target must keep its text, and a
// dangling target must not be created.
TEST_P(PrivateFileLink, StopsTheSaveAndLeavesItsTargetAlone) {
    const bool targetExists = GetParam();
    TempDir dir;
    TempDir elsewhere;
    const std::string linkTarget = elsewhere.File("precious.txt");
    if (targetExists)
        WriteBytes(linkTarget, "must stay as it is");
    std::filesystem::create_symlink(linkTarget, dir.File("private.tmp"));
    TMemoryStream stream;
    stream.Write("plain", 5);
    try {
        stream.SaveToPrivateFile(dir.File("private.tmp"));
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot create file " + dir.File("private.tmp"));
    }
    if (targetExists)
        EXPECT_EQ(ReadBytes(linkTarget), "must stay as it is");
    else
        EXPECT_FALSE(std::filesystem::exists(linkTarget));
}

INSTANTIATE_TEST_SUITE_P(LinkTarget, PrivateFileLink, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ExistingFile" : "Dangling";
                         });

// The leftover is readable by group and others and is longer than the new text. Afterwards the
// file must hold only "new" and carry owner read and write alone.
TEST(MemoryStream, PrivateFileReplacesAReadableLeftoverWithAnOwnerOnlyFile) {
    using std::filesystem::perms;
    TempDir dir;
    const std::string name = dir.File("private.tmp");
    WriteBytes(name, "a left-over from a run long ago, with more text");
    std::filesystem::permissions(name, perms::owner_read | perms::owner_write | perms::group_read |
                                           perms::others_read);
    TMemoryStream stream;
    stream.Write("new", 3);
    stream.SaveToPrivateFile(name);
    EXPECT_EQ(ReadBytes(name), "new");
    EXPECT_EQ(std::filesystem::status(name).permissions(), perms::owner_read | perms::owner_write);
}

// A leftover that is a second name of some other file is replaced, so that
// file keeps its text and its mode.
TEST(MemoryStream, PrivateFileReplacesAHardLinkInsteadOfWritingIntoIt) {
    using std::filesystem::perms;
    TempDir dir;
    TempDir elsewhere;
    const std::string other = elsewhere.File("other.txt");
    WriteBytes(other, "must stay as it is");
    const perms otherMode = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(other, otherMode);
    // Both names now refer to the same file. Writing into private.tmp in place would change
    // other.txt's text, and changing its mode would change other.txt's mode too.
    std::filesystem::create_hard_link(other, dir.File("private.tmp"));
    TMemoryStream stream;
    stream.Write("new", 3);
    stream.SaveToPrivateFile(dir.File("private.tmp"));
    EXPECT_EQ(ReadBytes(dir.File("private.tmp")), "new");
    EXPECT_EQ(ReadBytes(other), "must stay as it is");
    EXPECT_EQ(std::filesystem::status(other).permissions(), otherMode);
}

// The result keeps the trailing separator, a path that already ends in one comes back whole, and a
// bare name gives an empty string.
TEST(SysUtils, ExtractFilePathKeepsTheFinalSeparator) {
    EXPECT_EQ(ExtractFilePath("/opt/ostrel/ostrel"), "/opt/ostrel/");
    EXPECT_EQ(ExtractFilePath("/ostrel"), "/");
    EXPECT_EQ(ExtractFilePath("/opt/ostrel/"), "/opt/ostrel/");
    EXPECT_EQ(ExtractFilePath("ostrel"), "");
}

// DeleteFile reports true only when it removed a file: a second delete of the same name gives
// false. FileExists is false for a directory, and DeleteFile leaves the directory in place.
TEST(SysUtils, DeleteFileRemovesFilesOnly) {
    TempDir dir;
    WriteBytes(dir.File("old.tmp"), "x");
    EXPECT_TRUE(FileExists(dir.File("old.tmp")));
    EXPECT_TRUE(DeleteFile(dir.File("old.tmp")));
    EXPECT_FALSE(FileExists(dir.File("old.tmp")));
    EXPECT_FALSE(DeleteFile(dir.File("old.tmp")));
    std::filesystem::create_directory(dir.File("sub"));
    EXPECT_FALSE(FileExists(dir.File("sub")));
    EXPECT_FALSE(DeleteFile(dir.File("sub")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("sub")));
}

// The minimum int is written as -2147483647 - 1 because 2147483648 alone does not fit an int
// literal. UpperCase changes only ASCII a to z; digits, punctuation and bytes above 127 stay as
// they were.
TEST(SysUtils, IntToStrAndUpperCase) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(UpperCase("abc xyz 09 ~{\xE9\xFF"), "ABC XYZ 09 ~{\xE9\xFF");
}

} // namespace
