#pragma once

#include "model/model.h"
#include "runtime/core/save_failure.h"

#include <string>

class QWidget;

namespace qqam {

// Replaces the file whole or leaves it untouched: the data goes to a
// temporary file beside it, which takes the old file's owner, permissions
// and extended attributes and is then renamed over it. A link is followed
// and its target replaced. Where that cannot keep what was set on the old
// file (another user's file, a folder that takes no new files), a file the
// user may write is rewritten in place instead, once the room for the new
// data is reserved. A read-only file is never replaced.
WriteResult writeFileAtomically(Text fileName, Bytes data);
// The same for a path in the system's own bytes, which need not be text.
WriteResult writeFileAtPath(const std::string& nativePath, Bytes data);

// The file at the end of a chain of links, which need not exist yet.
std::string followLinks(std::string path);

// The same, and a save that fails is told in a message box owned by (owner).
WriteResult writeFileTellingUser(Text fileName, Bytes data, QWidget* owner);

} // namespace qqam
