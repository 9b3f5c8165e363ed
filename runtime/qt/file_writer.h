#pragma once

#include "forms/model.h"

namespace qqam {

// Replaces the file whole or leaves it untouched: the data goes to a
// temporary file beside it, which is renamed over it only once complete.
// A read-only file is never replaced.
bool writeFileAtomically(Text fileName, Bytes data);

} // namespace qqam
