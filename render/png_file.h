#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace qqam::render {

// A PNG file of a 24-bit image, as small as Qt's and in half its time: each
// row takes whichever of the Sub, Up and Paeth filters leaves the smallest
// differences, and libdeflate compresses the rows. Safe on any thread;
// nothing where memory runs out.
std::optional<std::string> pngFile(const QImage& rgb888);

} // namespace qqam::render
