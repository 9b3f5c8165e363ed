#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace qqam {

// The window's client area as shown, controls on it included, as a 24-bit
// BMP file one pixel per pixel.
std::optional<std::string> snapshotBmp(HWND window);

// A BMP file as snapshotBmp writes it, read in place.
struct BmpView {
    BITMAPINFOHEADER header;
    std::string_view dib;    // the info header and the pixels: a packed DIB
    std::string_view pixels; // rows bottom-up, each `stride` bytes
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Nothing unless `file` is a whole uncompressed 24-bit bottom-up BMP.
std::optional<BmpView> viewBmp(std::string_view file);

} // namespace qqam
