// A library planted beside the program under the name of one it uses: once
// loaded it leaves a file beside itself, "<its own path>.loaded", which the
// test then finds. It answers none of the calls the program would make of the
// real one.
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    std::wstring marker(MAX_PATH, L'\0');
    marker.resize(GetModuleFileNameW(self, marker.data(), DWORD(marker.size())));
    marker += L".loaded";
    const HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return TRUE;
}
