#pragma once

#include "runtime/core/picture_platform.h"

#include <QImage>
#include <QMimeData>
#include <memory>
#include <optional>
#include <string>

namespace qqam {

// A complete BMP or PNG file's picture, or a null image.
QImage decodePicture(Bytes file);
// A complete 24-bit BMP file, as the snapshot hands one back.
std::optional<std::string> bmpFile(const QImage& image);
std::optional<std::string> pngFile(const QImage& image);

// The picture as the clipboard and a drop hand it to other programs: the
// PNG file's own bytes as image/png, and the image for Qt to offer in the
// other image formats it writes.
std::unique_ptr<QMimeData> pictureData(const HandedPicture& picture);

} // namespace qqam
