#pragma once

#include "runtime/core/file_path.h"

// Folders made and taken away whole with the system's own calls.
namespace qqam {

// The folder and any of its parents that are missing; false where it cannot
// be made or a file stands in its place.
bool createFolders(const FilePath& folder);

// The file or folder and all it holds, as far as the system lets; a link to
// a folder goes without what it leads to.
void removeFolderTree(const FilePath& path);

} // namespace qqam
