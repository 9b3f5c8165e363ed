#pragma once

#include "model/model.h"
#include "runtime/core/save_failure.h"

#include <windows.h>

namespace qqam {

// Replaces the file whole or not at all: a temporary file beside it takes the
// data, then the old file's place, access list, attributes and streams
// (ReplaceFileW). A link is followed and its target replaced; paths of any
// length work. In a folder that takes no new files, a file the user may write
// is rewritten in place instead, once the room for the new data is reserved.
// A read-only target is refused.
WriteResult writeFileAtomically(Text fileName, Bytes data);

// The same, and a save that fails is told in a message box owned by (owner).
WriteResult writeFileTellingUser(Text fileName, Bytes data, HWND owner);

} // namespace qqam
