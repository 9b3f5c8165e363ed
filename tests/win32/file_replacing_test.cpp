#include "support/runtime_fixture.h"

#include "runtime/win32/file_writer.h"
#include "runtime/win32/system_libraries.h"
#include "runtime/win32/wide_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace qqam::testing {
namespace {

using Files = std::vector<std::wstring>;

// How a stand-in for ReplaceFileW fails: with the error, leaving behind what
// the documentation says that error leaves.
struct ReplaceOutcome {
    const char* name;
    DWORD error;
    bool oldMovedToBackup; // the old file is under the backup name
    int movesFailing;      // MoveFileExW calls that fail after it
    const char* left;      // what the target holds afterwards
};

void PrintTo(const ReplaceOutcome& outcome, std::ostream* out) { *out << outcome.name; }

// The stand-ins are plain functions, as the calls they stand in for.
const ReplaceOutcome* outcome = nullptr;
int movesFailing = 0;

BOOL WINAPI failingReplace(LPCWSTR replaced, LPCWSTR, LPCWSTR backup, DWORD, LPVOID, LPVOID)
{
    if (outcome->oldMovedToBackup)
        MoveFileExW(replaced, backup, 0);
    SetLastError(outcome->error);
    return FALSE;
}

BOOL WINAPI sometimesFailingMove(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (movesFailing > 0) {
        --movesFailing;
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    return MoveFileExW(from, to, flags);
}

class ReplaceOutcomes : public ::testing::TestWithParam<ReplaceOutcome> {};

TEST_P(ReplaceOutcomes, LeaveOnePictureUnderTheTargetsNameAndNoOtherFile)
{
    const TemporaryFolder folder;
    const std::wstring target = (folder.path() / L"头像.bmp").wstring();
    ASSERT_TRUE(writeFileAtomically(folder.name(L"头像.bmp"), "old"));
    outcome = &GetParam();
    movesFailing = GetParam().movesFailing;
    Win32FileSystem system({.replaceFile = failingReplace, .moveFile = sometimesFailingMove});
    const WriteResult result = saveFile(system, target, "new", InPlace::Allowed);
    EXPECT_EQ(bool(result), std::string_view(GetParam().left) == "new") << result.error.value();
    EXPECT_EQ(readFile(target), GetParam().left);
    EXPECT_EQ(folder.files(), Files{L"头像.bmp"});
}

INSTANTIATE_TEST_SUITE_P(
    FileWriter, ReplaceOutcomes,
    ::testing::Values(
        ReplaceOutcome{"unable_to_move_replacement", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, 0, "old"},
        ReplaceOutcome{"unable_to_remove_replaced", ERROR_UNABLE_TO_REMOVE_REPLACED, false, 0, "old"},
        ReplaceOutcome{"any_other_error", ERROR_INVALID_PARAMETER, false, 0, "old"},
        ReplaceOutcome{"replacement_not_moved", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, 0, "new"},
        ReplaceOutcome{"replacement_not_moved_again", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, 1, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// Run in a process of its own by the test below: opens a temporary for a
// save, fills it, and ends at once, as a killed process does.
TEST(KilledSave, EndsWithItsTemporaryOpen)
{
    const wchar_t* folder = _wgetenv(L"QQAM_KILLED_SAVE_FOLDER");
    if (!folder)
        GTEST_SKIP() << "run by FileWriter.AKilledSaveLeavesNoFile";
    const Opened opened = win32FileSystem().openTemporary(std::filesystem::path(folder) / L"头像.bmp", false);
    ASSERT_TRUE(opened.file);
    ASSERT_FALSE(opened.file->write("new", 0));
    ASSERT_FALSE(opened.file->flush());
    ASSERT_TRUE(writeFileAtomically(fromWide((std::filesystem::path(folder) / L"reached").wstring()), "yes"));
    TerminateProcess(GetCurrentProcess(), 0);
}

TEST(FileWriter, AKilledSaveLeavesNoFile)
{
    const TemporaryFolder folder;
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), DWORD(program.size())));
    std::wstring command = L"\"" + program + L"\" --gtest_filter=KilledSave.*";
    ASSERT_TRUE(SetEnvironmentVariableW(L"QQAM_KILLED_SAVE_FOLDER", folder.path().c_str()));
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process);
    SetEnvironmentVariableW(L"QQAM_KILLED_SAVE_FOLDER", nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(folder.files(), Files{L"reached"}) << "the system deletes a temporary whose process ended";
}

TEST(FileWriter, AStaleTemporaryOfOursGoesWithTheNextSave)
{
    const TemporaryFolder folder;
    const std::filesystem::path stale = folder.path() / L".qqam-0123abcd";
    const std::filesystem::path young = folder.path() / L".qqam-0123abce";
    const std::filesystem::path other = folder.path() / L".qqam-0123abcx"; // not a name of ours
    // Left by processes that died saving: this process has not saved there yet.
    for (const auto& path : {stale, young, other})
        ASSERT_TRUE(std::ofstream(path) << "left");
    for (const auto& path : {stale, other}) {
        const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const std::uint64_t ticks = ((std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime) -
                                    3600ull * 10'000'000; // an hour of 100 ns ticks
        const FILETIME anHourAgo{DWORD(ticks), DWORD(ticks >> 32)};
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &anHourAgo));
        CloseHandle(file);
    }
    ASSERT_TRUE(writeFileAtomically(folder.name(L"头像.bmp"), "new"));
    Files left = folder.files();
    std::ranges::sort(left);
    EXPECT_EQ(left, (Files{L".qqam-0123abce", L".qqam-0123abcx", L"头像.bmp"}));
}

// A library of the system's name in the working folder, where the loader
// looks by default, is not the system's.
TEST(LibrarySearch, SkipsTheWorkingFolder)
{
    const TemporaryFolder folder;
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), UINT(system.size())));
    ASSERT_TRUE(CopyFileW((system + L"\\version.dll").c_str(), (folder.path() / L"qqam_probe.dll").c_str(), FALSE));
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    limitLibrarySearchToSystemFolder();
    const HMODULE byDefault = LoadLibraryW(L"qqam_probe.dll");
    const HMODULE fromSystem = loadSystemLibrary(L"qqam_probe.dll");
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(byDefault, nullptr);
    EXPECT_EQ(fromSystem, nullptr);
    EXPECT_NE(loadSystemLibrary(L"version.dll"), nullptr);
    if (byDefault)
        FreeLibrary(byDefault);
}

} // namespace
} // namespace qqam::testing
