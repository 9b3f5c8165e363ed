#pragma once

#include <windows.h>

#include <span>

namespace qqam {

// Where a window described at `described` opens: there, unless it would
// cover windows already open; then beside them, or cascaded where the work
// area ends.
POINT placeBesideOpenWindows(RECT described, std::span<const RECT> open, RECT workArea);

} // namespace qqam
