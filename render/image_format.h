#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

namespace qqam::render {

enum class ImageFormat { Bmp, Png };

std::optional<ImageFormat> formatNamed(std::string_view name);
// From the file name's extension, whatever its case.
std::optional<ImageFormat> formatOfPath(std::string_view path);

// A complete file; BMP as 24 bits per pixel, the depth the editors save.
std::optional<std::string> encode(const QImage& image, ImageFormat format);

} // namespace qqam::render
