#pragma once

#include "forms/model.h"

namespace qqam {

// Replaces the file whole or not at all: a temporary file beside it takes the
// data and then its name. A read-only target is refused.
bool writeFileAtomically(Text fileName, Bytes data);

} // namespace qqam
