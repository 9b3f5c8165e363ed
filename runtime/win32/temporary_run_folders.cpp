#include "runtime/win32/temporary_run_folders.h"

#include "runtime/win32/wide_text.h"

#include <windows.h>

#include <array>
#include <string>

namespace qqam {

std::filesystem::path runFoldersPlace()
{
    std::array<wchar_t, MAX_PATH + 1> temporary{};
    const DWORD length = GetTempPathW(DWORD(temporary.size()), temporary.data());
    if (length == 0 || length > temporary.size())
        return {};
    return std::filesystem::path(std::wstring(temporary.data(), length)) / L"qq-avatar-maker";
}

std::filesystem::path runFolderOfThisProcess()
{
    const std::filesystem::path place = runFoldersPlace();
    return place.empty() ? place : place / std::to_wstring(GetCurrentProcessId());
}

std::vector<RunFolder> TemporaryRunFolders::list()
{
    std::vector<RunFolder> found;
    std::error_code error;
    const std::filesystem::path place = runFoldersPlace();
    if (place.empty())
        return found;
    for (const auto& entry : std::filesystem::directory_iterator(place, error))
        if (entry.is_directory(error) && !entry.is_symlink(error))
            found.push_back({fromWide(entry.path().wstring()), fromWide(entry.path().filename().wstring())});
    return found;
}

bool TemporaryRunFolders::processRuns(ProcessId process)
{
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process);
    if (!handle)
        // Another user's process may be shut to us, yet run.
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}

void TemporaryRunFolders::remove(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(toWide(path), ignored);
}

} // namespace qqam
