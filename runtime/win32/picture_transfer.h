#pragma once

#include <windows.h>

#include <string>
#include <system_error>

namespace qqam {

// One picture in the forms that other programs take from the clipboard or a
// drop: a BMP file as snapshotBmp writes it, and the same picture as a PNG.
struct PictureFiles {
    std::string bmp;
    std::string png;
};

// Replaces what the clipboard holds with the picture as CF_DIB and as the
// registered format "PNG"; the system's reason, and the clipboard unchanged
// or empty, where it refuses.
std::error_code copyToClipboard(HWND owner, const PictureFiles& picture);

} // namespace qqam
