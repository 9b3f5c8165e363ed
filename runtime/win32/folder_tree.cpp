/*
 * Makes a folder path by recursing up to the nearest parent that exists and creating each level on
 * the way back down. Deletes a tree from the leaves up, because RemoveDirectoryW takes only empty
 * folders. Failed deletions are passed over, so what cannot go stays, along with the folders above
 * it.
 */
#include "runtime/win32/folder_tree.h"

#include <windows.h>

#include <string_view>

namespace qqam {
namespace {

bool isFolder(const FilePath& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void removeContents(const FilePath& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = found.cFileName;
        // Following these two entries would lead the recursion back into this folder or up into
        // its parent.
        if (name != L"." && name != L"..")
            removeFolderTree(folder / std::wstring(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace

bool createFolders(const FilePath& folder)
{
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return isFolder(folder);
    // A root is its own parent, which ends the climb.
    const FilePath parent = folder.parent_path();
    if (error != ERROR_PATH_NOT_FOUND || parent.empty() || parent == folder)
        return false;
    return createFolders(parent) && CreateDirectoryW(folder.c_str(), nullptr);
}

void removeFolderTree(const FilePath& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        removeContents(path);
    RemoveDirectoryW(path.c_str());
}

} // namespace qqam
