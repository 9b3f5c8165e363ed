#include "runtime/win32/system_libraries.h"

#include <string>

namespace qqam {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

} // namespace

void limitLibrarySearchToSystemFolder()
{
    // Looked up rather than imported, so that the program still starts on a
    // Windows 7 without it.
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (const auto limit = reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(found)))
        limit(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE loadSystemLibrary(const wchar_t* name)
{
    if (HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    // A loader that knows no search flags: the system folder's file by its full path.
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetSystemDirectoryW(path.data(), UINT(path.size())));
    return path.empty() ? nullptr : LoadLibraryW((path + L"\\" + name).c_str());
}

} // namespace qqam
