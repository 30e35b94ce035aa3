// The private temporary file: where its directory is made, who may enter it,
// and that file and directory are gone afterwards.

#include "TempFiles.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/PrivateTempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

// Owner read, write and enter, with nothing for group or others. The made directory must carry
// exactly this mode, and the accepted runtime cases set it on the directory they offer.
constexpr fs::perms OwnerOnly = fs::perms::owner_all;

// One way of preparing $XDG_RUNTIME_DIR, and whether the private directory should then be made
// inside it or fall back to $TMPDIR.
struct BaseCase {
    const char* name;
    // Prepares $XDG_RUNTIME_DIR's value from a fresh directory; nothing unsets it.
    std::function<std::optional<std::string>(const TempDir&)> runtime;
    // True only for the two cases below whose value is an absolute, owner-only, real directory.
    // Every other case expects the fallback to $TMPDIR.
    bool usesRuntime;
};

// Sets the mode and returns the path as the variable's value. Returning an optional lets a case
// lambda hand the result straight back.
std::optional<std::string> WithMode(const TempDir& dir, fs::perms mode) {
    fs::permissions(dir.Path(), mode);
    return dir.Path().string();
}

// The two accepted cases differ only by a trailing "/", so the base check shows a separator is
// tolerated. Each rejected case spoils the value in a different way.
const BaseCase BaseCases[] = {
    {"PrivateRuntimeDirectory", [](const TempDir& d) { return WithMode(d, OwnerOnly); }, true},
    {"RuntimeDirectoryWithASeparator",
     [](const TempDir& d) { return *WithMode(d, OwnerOnly) + "/"; }, true},
    {"NoRuntimeDirectory", [](const TempDir&) { return std::nullopt; }, false},
    {"RuntimeDirectoryOthersMayEnter",
     [](const TempDir& d) { return WithMode(d, OwnerOnly | fs::perms::others_exec); }, false},
    {"RuntimeDirectoryOthersMayRead",
     [](const TempDir& d) { return WithMode(d, OwnerOnly | fs::perms::group_read); }, false},
    {"RelativeRuntimeDirectory",
     [](const TempDir& d) {
         // The mode is owner-only, so only the relative form of the value can cause the rejection.
         WithMode(d, OwnerOnly);
         // fs::relative works against the current working directory, so the value still names the
         // same directory.
         return fs::relative(d.Path()).string();
     },
     false},
    {"LinkToAPrivateDirectory",
     [](const TempDir& d) {
         // The target is owner-only, but the value names the link, and usesRuntime is false. A
         // link is therefore not followed even to a private directory.
         fs::create_directory(d.Path() / "real");
         fs::permissions(d.Path() / "real", OwnerOnly);
         fs::create_directory_symlink(d.Path() / "real", d.Path() / "link");
         return (d.Path() / "link").string();
     },
     false},
    {"RuntimeDirectoryThatIsAFile",
     [](const TempDir& d) {
         // An empty regular file stands where a directory is expected.
         WriteBytes(d.File("file"), "");
         return d.File("file");
     },
     false},
};

class PrivateTempBaseTest : public testing::TestWithParam<BaseCase> {};

TEST_P(PrivateTempBaseTest, MakesAnOwnerOnlyDirectoryThatGoesAgain) {
    TempDir runtime;
    TempDir temporary;
    // The lambda runs before the variables are set because it needs the fresh TempDir. Both
    // ScopedEnvironments put the old values back when the test ends.
    const std::optional<std::string> runtimeValue = GetParam().runtime(runtime);
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtimeValue);
    const ScopedEnvironment temporaryVariable("TMPDIR", temporary.Path().string());
    // The directory that must become the direct parent of the made directory.
    const fs::path base = GetParam().usesRuntime ? runtime.Path() : temporary.Path();

    fs::path directory;
    {
        // The inner scope ends the file's life before the checks below, so they see what its
        // destructor leaves behind.
        const PrivateTempFile file("~003dr41.tmp");
        const fs::path path = file.Path();
        directory = path.parent_path();
        EXPECT_EQ(path.filename(), "~003dr41.tmp");
        EXPECT_EQ(directory.parent_path(), base);
        // rfind with start position 0 only matches at the front, so a result of 0 means the name
        // begins with "ostrel-".
        EXPECT_EQ(directory.filename().string().rfind("ostrel-", 0), 0u);
        // symlink_status reads the entry itself, so a link in this place would not report its
        // target's mode.
        EXPECT_EQ(fs::symlink_status(directory).permissions(), OwnerOnly);
        EXPECT_FALSE(fs::exists(path)) << "the file is the caller's to create";
        // A real file inside shows that the destructor removes a file the caller wrote, not just
        // an empty directory.
        WriteBytes(file.Path(), "deciphered text");
    }
    EXPECT_FALSE(fs::exists(directory));
    // A rejected runtime directory may still hold its setup entries (link, file), so its emptiness
    // counts only when it was used.
    EXPECT_TRUE(runtime.Empty() || !GetParam().usesRuntime);
    EXPECT_TRUE(temporary.Empty());
}

// Each instance is named after its case, for example .../NoRuntimeDirectory.
INSTANTIATE_TEST_SUITE_P(Runtime, PrivateTempBaseTest, testing::ValuesIn(BaseCases),
                         [](const testing::TestParamInfo<BaseCase>& info) {
                             return std::string(info.param.name);
                         });

// A runtime directory that belongs to someone else is never used, even when
// its mode looks private. Only the superuser can give a directory away.
TEST(PrivateTempFile, RuntimeDirectoryOfAnotherUserIsNotUsed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to hand a directory to another user";
    TempDir runtime;
    TempDir temporary;
    fs::permissions(runtime.Path(), OwnerOnly);
    // Gives the directory another owner and group while its mode stays owner-only, so ownership
    // alone must cause the fallback.
    ASSERT_EQ(chown(runtime.Path().c_str(), 65534, 65534), 0);
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.Path().string());
    const ScopedEnvironment temporaryVariable("TMPDIR", temporary.Path().string());
    const PrivateTempFile file("x");
    // Two parent_path steps go from the file to the made directory, then to the base.
    EXPECT_EQ(fs::path(file.Path()).parent_path().parent_path(), temporary.Path());
}

TEST(PrivateTempFile, WithoutEitherVariableGoesUnderSlashTmp) {
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironment temporaryVariable("TMPDIR", std::nullopt);
    const PrivateTempFile file("x");
    EXPECT_EQ(fs::path(file.Path()).parent_path().parent_path(), "/tmp");
}

TEST(PrivateTempFile, TwoAtOnceNeverShareADirectory) {
    TempDir temporary;
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironment temporaryVariable("TMPDIR", temporary.Path().string());
    const PrivateTempFile first("~003dr41.tmp");
    const PrivateTempFile second("~003dr41.tmp");
    // Same file name and same base, so differing paths mean each object made its own directory.
    EXPECT_NE(first.Path(), second.Path());
}

TEST(PrivateTempFile, ADirectoryThatCannotBeMadeRaisesCreateError) {
    TempDir temporary;
    // Never created, so no directory can be made under it.
    const std::string missing = temporary.File("missing");
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironment temporaryVariable("TMPDIR", missing);
    try {
        const PrivateTempFile file("~003dr41.tmp");
        // Reached only if the constructor returned normally.
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        // The expected message joins the base, the unfilled template "ostrel-XXXXXX" and the file
        // name.
        EXPECT_EQ(failure.Message(),
                  "Cannot create file " + missing + "/ostrel-XXXXXX/~003dr41.tmp");
    }
}

} // namespace
