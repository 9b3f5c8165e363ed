#pragma once

#include "model/model.h"

namespace qqam {

// An http or https address with a host: the only kind of address the program
// hands to a browser, never a file, a program or another scheme.
bool isWebAddress(Text address);

} // namespace qqam
