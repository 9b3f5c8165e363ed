/*
 * Names, lists and removes the folders that runs keep under the user's temporary folder, and tells
 * whether a process still runs. Each run's folder is named with its process id in decimal, which
 * ties a folder found later to the process that made it.
 */
#include "runtime/win32/temporary_run_folders.h"

#include "runtime/win32/folder_tree.h"
#include "runtime/win32/wide_text.h"

#include <windows.h>

#include <array>
#include <string>

namespace qqam {

FilePath runFoldersPlace()
{
    std::array<wchar_t, MAX_PATH + 1> temporary{};
    const DWORD length = GetTempPathW(DWORD(temporary.size()), temporary.data());
    // Zero means failure, and a length above the buffer's is the size that would have been needed;
    // in both cases the array holds no path.
    if (length == 0 || length > temporary.size())
        return {};
    return FilePath(std::wstring(temporary.data(), length)) / L"qq-avatar-maker";
}

FilePath runFolderOfThisProcess()
{
    const FilePath place = runFoldersPlace();
    return place.empty() ? place : place / std::to_wstring(GetCurrentProcessId());
}

std::vector<RunFolder> TemporaryRunFolders::list()
{
    std::vector<RunFolder> found;
    const FilePath place = runFoldersPlace();
    WIN32_FIND_DATAW entry;
    const HANDLE search = place.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW((place / L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::wstring name = entry.cFileName;
        // Junctions and other reparse points are left out, so a link to a folder elsewhere is not
        // listed as a run's folder.
        const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                            !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        if (folder && name != L"." && name != L"..")
            found.push_back({fromWide((place / name).native()), fromWide(name)});
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

bool TemporaryRunFolders::processRuns(ProcessId process)
{
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process);
    if (!handle)
        // Another user's process may be shut to us, yet run.
        return GetLastError() == ERROR_ACCESS_DENIED;
    // A process handle is signalled once the process has ended, and may still be opened then; a
    // wait of zero milliseconds that times out therefore means it runs.
    const bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}

void TemporaryRunFolders::remove(const std::string& path)
{
    removeFolderTree(toWide(path));
}

} // namespace qqam
