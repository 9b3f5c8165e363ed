/*
 * Checks which folder names give a process number, and which folders a sweep then removes. A name
 * counts if it begins with a nonzero decimal number, without sign, blank or leading zero, that
 * fits ProcessId, and then ends or goes on with a hyphen. The sweep runs on a fake place that
 * lists fixed folders and records removals, so the test can compare the exact paths.
 */
#include "runtime/core/run_folders.h"

#include <gtest/gtest.h>

#include <set>

namespace qqam {
namespace {

struct NameCase {
    const char* name;
    std::optional<ProcessId> process;
};

const NameCase kNames[] = {
    {"1234", 1234},
    {"1234-Ab3xYz", 1234},
    {"4194304-q", 4194304},
    {"4294967295", 4294967295u},
    {"4294967296", std::nullopt}, // no process number is that large
    {"", std::nullopt},
    {"-12", std::nullopt},
    {"0", std::nullopt},
    {"0123", std::nullopt},
    {"12a", std::nullopt},
    {"12.tmp", std::nullopt},
    {"abc-12", std::nullopt},
    {" 12", std::nullopt},
};

class RunFolderName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RunFolderName, NamesItsProcessOrNone)
{
    EXPECT_EQ(processOfRunFolder(GetParam().name), GetParam().process) << '"' << GetParam().name << '"';
}

INSTANTIATE_TEST_SUITE_P(Names, RunFolderName, ::testing::ValuesIn(kNames));

class FakePlace final : public RunFolderPlace {
public:
    std::vector<RunFolder> list() override { return folders; }
    bool processRuns(ProcessId process) override { return running.contains(process); }
    void remove(const std::string& path) override { removed.push_back(path); }

    std::vector<RunFolder> folders;
    std::set<ProcessId> running;
    std::vector<std::string> removed;
};

TEST(RunFolders, OnlyThoseOfEndedProcessesGo)
{
    FakePlace place;
    // 10 and 12 are not running, so /t/a and /t/c go; notes gives no process and must stay.
    place.folders = {{"/t/a", "10-x"}, {"/t/b", "11-y"}, {"/t/c", "12"}, {"/t/d", "notes"}, {"/t/e", "13-z"}};
    place.running = {11, 13};
    removeFoldersOfEndedRuns(place);
    EXPECT_EQ(place.removed, (std::vector<std::string>{"/t/a", "/t/c"}));
}

} // namespace
} // namespace qqam
