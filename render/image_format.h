#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qqam::render {

enum class ImageFormat { Bmp, Png };

std::optional<ImageFormat> formatNamed(std::string_view name);
// From the file name's extension, whatever its case.
std::optional<ImageFormat> formatOfPath(std::string_view path);

// A complete file; BMP as 24 bits per pixel, the depth the editors save.
std::optional<std::string> encode(const QImage& image, ImageFormat format);

// What drawing an avatar leaves to encode, on any thread: an image, or the
// editor's own BMP file.
using Drawing = std::variant<QImage, std::string>;
std::optional<std::string> encode(const Drawing& drawing, ImageFormat format);

} // namespace qqam::render
