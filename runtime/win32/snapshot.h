#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace qqam {

// The window's client area as shown, controls on it included, as a 24-bit
// BMP file one pixel per pixel.
std::optional<std::string> snapshotBmp(HWND window);

} // namespace qqam
