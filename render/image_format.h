#pragma once

#include "render/scaled_avatars.h"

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

// What the thread of the widgets leaves to draw and encode, on any thread:
// an avatar at a scale, or the editor's own BMP file.
using Drawing = std::variant<ScaledAvatar, std::string>;
QImage picture(const Drawing& drawing);
std::optional<std::string> encode(const Drawing& drawing, ImageFormat format);

} // namespace qqam::render
