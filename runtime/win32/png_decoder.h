#pragma once

#include "runtime/win32/gdi.h"

#include <string_view>

namespace qqam {

// A PNG file's picture as a bitmap, decoded by the system's own decoder
// (Windows Imaging Component); nothing where it cannot be decoded.
UniqueBitmap bitmapFromPng(std::string_view pngFile);

} // namespace qqam
