#include "runtime/win32/system_libraries.h"

#include <string>

namespace qqam {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Run by the loader before the program's entry point and every static
// constructor: the search is limited before any code of the program or of
// the C runtime can make the system load a library by its bare name (Wine
// loads comctl32, and with it uxtheme, on the first window call).
void NTAPI limitSearchAtStart(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        limitLibrarySearchToSystemFolder();
}

} // namespace

// mingw's C runtime runs the callbacks between .CRT$XLA and .CRT$XLZ in the
// order of their section names; its own come from .CRT$XLC on.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK qqamLimitSearchAtStart =
    limitSearchAtStart;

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
