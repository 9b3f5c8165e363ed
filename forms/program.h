#pragma once

#include "model/lookup.h"

namespace qqam {

// Every window description of the program.
Program programWindows();

} // namespace qqam
