#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace qqam {

// The control as snapshotBmp draws it, with its top-level window laid out
// for the picture at `dpi` and then back at its own.
std::optional<std::string> snapshotLaidOutAt(HWND control, UINT dpi);

// The control drawn anew at `width` pixels across, as a screen of the DPI
// that makes it that wide would show it: every length and font of its window
// scaled, nothing enlarged from pixels. Nothing where no DPI gives that width
// and a height at the same scale.
std::optional<std::string> snapshotAtWidth(HWND control, int width);

} // namespace qqam
