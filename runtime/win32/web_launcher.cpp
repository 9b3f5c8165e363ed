/*
 * Hands an address to the shell's "open" verb, joining a COM apartment first because the shell may
 * use COM to open it.
 */
#include "runtime/win32/web_launcher.h"

#include "runtime/win32/com_apartment.h"

#include <windows.h>

#include <shellapi.h>

namespace qqam {

bool openInBrowser(const std::wstring& address)
{
    joinComApartment();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean success.
    return result > 32;
}

} // namespace qqam
