#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qqam {

// The picture of a BMP file as snapshotBmp writes it, as a PNG file made by
// the system's own encoder (Windows Imaging Component); nothing where the
// file is no such BMP or the encoder fails.
std::optional<std::string> pngFromBmp(std::string_view bmpFile);

} // namespace qqam
