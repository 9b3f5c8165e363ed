/*
 * Asks the shell for the Pictures folder and falls back to the profile folder when the answer is
 * empty.
 */
#include "runtime/win32/known_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

namespace qqam {
namespace {

std::wstring knownFolder(REFKNOWNFOLDERID folder)
{
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path);
    std::wstring found = SUCCEEDED(result) && path ? path : L"";
    // Needed after a failure too; a null pointer is allowed here.
    CoTaskMemFree(path);
    return found;
}

} // namespace

std::wstring picturesFolder()
{
    std::wstring pictures = knownFolder(FOLDERID_Pictures);
    return pictures.empty() ? knownFolder(FOLDERID_Profile) : pictures;
}

} // namespace qqam
