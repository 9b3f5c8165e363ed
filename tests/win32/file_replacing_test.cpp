#include "support/runtime_fixture.h"

#include "runtime/win32/file_writer.h"
#include "runtime/win32/system_libraries.h"
#include "runtime/win32/wide_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

namespace qqam::testing {
namespace {

using Files = std::vector<std::wstring>;

// How a process run to load a planted library ends.
constexpr DWORD kPlantedLoaded = 10;
constexpr DWORD kPlantedRefused = 11;
constexpr DWORD kSystemMissing = 12;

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
    ASSERT_TRUE(saveUnderGb18030Name(folder.name(L"头像.bmp"), "old"));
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

// Neither the new picture nor the old one can go back under the target's
// name: the old one is kept under a name no later sweep takes, beside an
// earlier one of that name, and the user is told where.
TEST(FileWriter, AnOldPictureThatCannotGoBackIsKeptUnderANameOfItsOwn)
{
    const TemporaryFolder folder;
    const std::wstring target = (folder.path() / L"头像.bmp").wstring();
    ASSERT_TRUE(saveUnderGb18030Name(folder.name(L"头像.bmp"), "old"));
    ASSERT_TRUE(std::ofstream(folder.path() / L"头像 (原来的).bmp") << "earlier");
    static const ReplaceOutcome stranding{"stranded", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, 2, ""};
    outcome = &stranding;
    movesFailing = stranding.movesFailing;
    Win32FileSystem system({.replaceFile = failingReplace, .moveFile = sometimesFailingMove});
    const WriteResult result = saveFile(system, target, "new", InPlace::Allowed);
    EXPECT_FALSE(result);
    const std::filesystem::path kept = folder.path() / L"头像 (原来的 2).bmp";
    EXPECT_EQ(result.keptOriginal.filename().native(), kept.filename().native());
    EXPECT_EQ(readFile(kept), "old");
    EXPECT_EQ(readFile(folder.path() / L"头像 (原来的).bmp"), "earlier");
    Files left = folder.files();
    std::ranges::sort(left);
    EXPECT_EQ(left, (Files{L"头像 (原来的 2).bmp", L"头像 (原来的).bmp"}));
}

// Run in a process of its own by the test below: opens a temporary for a
// save, fills it, and ends at once, as a killed process does.
TEST(KilledSave, EndsWithItsTemporaryOpen)
{
    const wchar_t* folder = _wgetenv(L"QQAM_KILLED_SAVE_FOLDER");
    if (!folder)
        GTEST_SKIP() << "run by FileWriter.AKilledSaveLeavesNoFile";
    const Opened opened = win32FileSystem().openTemporary(FilePath(folder) / L"头像.bmp", false);
    ASSERT_TRUE(opened.file);
    ASSERT_FALSE(opened.file->write("new", 0));
    ASSERT_FALSE(opened.file->flush());
    ASSERT_TRUE(saveUnderGb18030Name(fromWide((std::filesystem::path(folder) / L"reached").wstring()), "yes"));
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
    ASSERT_TRUE(saveUnderGb18030Name(folder.name(L"头像.bmp"), "new"));
    Files left = folder.files();
    std::ranges::sort(left);
    EXPECT_EQ(left, (Files{L".qqam-0123abce", L".qqam-0123abcx", L"头像.bmp"}));
}

// Run in a process of its own by the test below, from a copy of this program
// with a library planted beside it: whether that library loads.
TEST(LibrarySearchChild, LoadsThePlantedLibrary)
{
    const wchar_t* search = _wgetenv(L"QQAM_LIBRARY_SEARCH");
    if (!search)
        GTEST_SKIP() << "run by LibrarySearch.SkipsTheProgramsFolder";
    // The search is limited before the entry point of every program linked
    // with the runtime, this one too; the default leg widens it again to show
    // that the plant would load without that limit.
    if (std::wstring_view(search) == L"default") {
        using Widen = BOOL(WINAPI*)(DWORD);
        const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
        ASSERT_TRUE(found);
        reinterpret_cast<Widen>(reinterpret_cast<void (*)()>(found))(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    }
    const bool planted = LoadLibraryW(L"qqam_probe.dll") || loadSystemLibrary(L"qqam_probe.dll");
    const bool system = loadSystemLibrary(L"version.dll");
    ExitProcess(system ? (planted ? kPlantedLoaded : kPlantedRefused) : kSystemMissing);
}

// A library planted beside the program, where the loader looks first by
// default, is not loaded: the search is limited before the program's own code
// runs. The copy that widens the search again shows the plant would work.
TEST(LibrarySearch, SkipsTheProgramsFolder)
{
    const TemporaryFolder folder;
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), UINT(system.size())));
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), DWORD(program.size())));
    const std::wstring copy = (folder.path() / L"qqam_copy.exe").wstring();
    ASSERT_TRUE(CopyFileW(program.c_str(), copy.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((system + L"\\version.dll").c_str(), (folder.path() / L"qqam_probe.dll").c_str(), FALSE));
    const auto run = [&](const wchar_t* search) {
        std::wstring command = L"\"" + copy + L"\" --gtest_filter=LibrarySearchChild.*";
        SetEnvironmentVariableW(L"QQAM_LIBRARY_SEARCH", search);
        STARTUPINFOW startup{.cb = sizeof startup};
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                            system.c_str(), &startup, &process);
        SetEnvironmentVariableW(L"QQAM_LIBRARY_SEARCH", nullptr);
        DWORD code = 0;
        if (started) {
            WaitForSingleObject(process.hProcess, 60000);
            GetExitCodeProcess(process.hProcess, &code);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        return started ? code : DWORD(-1);
    };
    EXPECT_EQ(run(L"default"), kPlantedLoaded) << "the plant would not work: the test shows nothing";
    EXPECT_EQ(run(L"limited"), kPlantedRefused);
}

} // namespace
} // namespace qqam::testing
