#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace qqam::render {

// A PNG file of a 24-bit image: each row takes whichever of the Sub, Up and
// Paeth filters leaves the smallest differences, a row like the one above it
// Up at once, and libdeflate compresses the rows (bench/png_encoder.cpp holds
// it against Qt's encoder). Safe on any thread; nothing where memory runs out.
std::optional<std::string> pngFile(const QImage& rgb888);

} // namespace qqam::render
