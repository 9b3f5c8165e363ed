#include "runtime/core/file_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qqam {
namespace {

FilePath::string_type native(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The standard library's reading of a name is the one the program carried
// before its own type; each part must come out the same on either platform.
const char* const kNames[] = {
    "/home/u/Pictures/a.png", "/a.png", "/", "a.png", "a", "", "dir/", "a//b.png", "a/b/c.tar.gz",
    "/tmp/.qqam-0123abcd", "x/.hidden", "x/..", "x/.", "name.", "./a", "../a.b/c",
    "C:\\users\\me\\a.png", "D:\\a.bmp", "D:\\", "C:a.png", "C:", "C:/mixed\\b/a.png",
    "\\\\server\\share\\a.png", "\\\\server\\share", "\\\\?\\C:\\long\\b.png", "\\\\?\\C:\\b.png", "\\a.png",
};

class NameParts : public ::testing::TestWithParam<const char*> {};

TEST_P(NameParts, AreTheStandardLibrarys)
{
    const FilePath ours(native(GetParam()));
    const std::filesystem::path standard(native(GetParam()));
    EXPECT_EQ(ours.parent_path().native(), standard.parent_path().native());
    EXPECT_EQ(ours.filename().native(), standard.filename().native());
    EXPECT_EQ(ours.stem().native(), standard.stem().native());
    EXPECT_EQ(ours.extension().native(), standard.extension().native());
}

INSTANTIATE_TEST_SUITE_P(Names, NameParts, ::testing::ValuesIn(kNames));

struct Joined {
    const char* folder;
    const char* name;
};

const Joined kJoined[] = {
    {"a", "b.png"}, {"a/", "b.png"}, {"", "b.png"}, {"/", "b.png"}, {"a", "/b.png"}, {"C:\\d", "b.png"},
    {"C:\\d\\", "b.png"}, {"C:\\d", "E:\\b.png"}, {"C:\\d", "\\\\server\\b.png"},
    {"C:\\d", "\\b.png"}, {"C:", "b.png"},
};

class JoinedName : public ::testing::TestWithParam<Joined> {};

TEST_P(JoinedName, IsTheStandardLibrarys)
{
    const Joined joined = GetParam();
    const std::filesystem::path standard =
        std::filesystem::path(native(joined.folder)) / std::filesystem::path(native(joined.name));
    EXPECT_EQ((FilePath(native(joined.folder)) / FilePath(native(joined.name))).native(), standard.native());
}

INSTANTIATE_TEST_SUITE_P(Names, JoinedName, ::testing::ValuesIn(kJoined));

// Names the program writes itself are UTF-8, on Windows turned to UTF-16 and
// back: Chinese, a character beyond the first plane and plain ASCII.
TEST(FilePathText, Utf8ComesBackAsItWentInAndIsTheSystemsName)
{
    for (const std::u8string text : {u8"头像 (原来的 2).bmp", u8"\U0001F600.png", u8"plain.png"}) {
        const std::string utf8(text.begin(), text.end());
        const FilePath fromChars(utf8);
        EXPECT_EQ(fromChars, FilePath(text));
        EXPECT_EQ(fromChars.utf8(), utf8);
        EXPECT_EQ(fromChars.native(), std::filesystem::path(text).native());
    }
}

#ifdef _WIN32
TEST(FilePathText, BrokenUtf8AndLoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(FilePath(std::string("a\xE5\xA4" "b")).native(), L"a\uFFFD\uFFFDb");
    EXPECT_EQ(FilePath(std::wstring{L'a', wchar_t(0xD83D), L'b'}).utf8(), "a\xEF\xBF\xBD" "b");
}
#endif

} // namespace
} // namespace qqam
