#pragma once

#include "forms/model.h"

namespace qqam {

// Replaces the file whole or leaves it untouched: the data goes to a
// temporary file beside it, which is renamed over it only once complete.
// A folder that takes no new files cannot hold that temporary file; an
// existing file there that the user may write is then rewritten in place,
// once the room for the new data is reserved. A read-only file is never
// replaced.
bool writeFileAtomically(Text fileName, Bytes data);

} // namespace qqam
