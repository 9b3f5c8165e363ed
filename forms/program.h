#pragma once

#include "forms/lookup.h"

namespace qqam {

// Every window description of the program.
Program programWindows();

} // namespace qqam
