#include "support/runtime_fixture.h"

#include "runtime/win32/file_writer.h"

namespace qqam::testing {
namespace {

using Files = std::vector<std::wstring>;

TEST(FileWriter, WritesTheWholeDataAndReplacesAnOldFile)
{
    const TemporaryFolder folder;
    const std::string name = folder.name(L"头像.bmp");
    const std::string first(70000, 'a');
    ASSERT_TRUE(writeFileAtomically(name, first));
    EXPECT_EQ(readFile(folder.path() / L"头像.bmp"), first);
    ASSERT_TRUE(writeFileAtomically(name, "second"));
    EXPECT_EQ(readFile(folder.path() / L"头像.bmp"), "second");
    EXPECT_EQ(folder.files(), Files{L"头像.bmp"}) << "no temporary file left beside it";
}

TEST(FileWriter, RefusesAReadOnlyFileAndLeavesItAsItWas)
{
    const TemporaryFolder folder;
    const std::string name = folder.name(L"kept.bmp");
    ASSERT_TRUE(writeFileAtomically(name, "old"));
    SetFileAttributesW((folder.path() / L"kept.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(writeFileAtomically(name, "new"));
    EXPECT_EQ(readFile(folder.path() / L"kept.bmp"), "old");
    EXPECT_EQ(folder.files(), Files{L"kept.bmp"});
}

struct RefusedTarget {
    const char* name;
    std::wstring relative; // to the test's folder; empty: no name at all
};

void PrintTo(const RefusedTarget& target, std::ostream* out) { *out << target.name; }

class RefusedTargets : public ::testing::TestWithParam<RefusedTarget> {};

TEST_P(RefusedTargets, FailWithoutLeavingAnythingBehind)
{
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / L"folder");
    const Files before = folder.files();
    const std::string name = GetParam().relative.empty() ? std::string() : folder.name(GetParam().relative);
    EXPECT_FALSE(writeFileAtomically(name, "data"));
    EXPECT_EQ(folder.files(), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / L"folder"));
}

INSTANTIATE_TEST_SUITE_P(Targets, RefusedTargets,
                         ::testing::Values(RefusedTarget{"no_name", L""},
                                           RefusedTarget{"a_folder", L"folder"},
                                           RefusedTarget{"missing_folder", L"missing\\a.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileWriter, ServiceWritesThroughTheSameWriter)
{
    const TemporaryFolder folder;
    Win32Runtime runtime(programWindows());
    EXPECT_TRUE(runtime.writeToFile(folder.name(L"a.bmp"), "BM"));
    EXPECT_EQ(readFile(folder.path() / L"a.bmp"), "BM");
}

} // namespace
} // namespace qqam::testing
