/*
 * Reads a 24-bit BMP held in a string and gives its pixels by screen position, with the colour
 * tests that snapshots are judged by. parse compares the headers with the file's real length
 * before it hands out a Bitmap; pixel relies on that and does not check its coordinates.
 */
#include "support/bitmap.h"

#include <cstdlib>
#include <cstring>

namespace qqam::testing {
namespace {

// Copies the bytes because fields such as the one at 18 are not aligned for a direct read. The
// caller makes sure that they lie within the file.
template <typename Number>
Number readAt(const std::string& file, std::size_t offset)
{
    Number number{};
    std::memcpy(&number, file.data() + offset, sizeof number);
    return number;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

} // namespace

std::optional<Bitmap> Bitmap::parse(const std::string& file)
{
    if (file.size() < kFileHeader + kInfoHeader || file.compare(0, 2, "BM") != 0)
        return std::nullopt;
    Bitmap bitmap;
    bitmap.file_ = file;
    bitmap.offset_ = readAt<std::uint32_t>(file, 10);
    bitmap.width_ = readAt<std::int32_t>(file, 18);
    bitmap.height_ = readAt<std::int32_t>(file, 22);
    const auto bits = readAt<std::uint16_t>(file, 28);
    const auto compression = readAt<std::uint32_t>(file, 30);
    // Rows are padded to a multiple of four bytes: a width of 45 gives 135, rounded up to 136.
    bitmap.stride_ = (std::size_t(bitmap.width_) * 3 + 3) & ~std::size_t(3);
    const bool whole = readAt<std::uint32_t>(file, 2) == file.size() &&
                       bitmap.offset_ + bitmap.stride_ * std::size_t(bitmap.height_) == file.size();
    if (readAt<std::uint32_t>(file, 14) != kInfoHeader || bits != 24 || compression != 0 || bitmap.width_ <= 0 ||
        bitmap.height_ <= 0 || !whole)
        return std::nullopt;
    return bitmap;
}

Rgb Bitmap::pixel(int x, int y) const
{
    // The bottom row comes first in the file, so y = 0 of a picture 40 high is stored row 39. Each
    // pixel is blue, green, red, and without the unsigned cast a 255 would read as -1.
    const std::size_t at = offset_ + std::size_t(height_ - 1 - y) * stride_ + std::size_t(x) * 3;
    const auto byte = [this](std::size_t i) { return int(static_cast<unsigned char>(file_[i])); };
    return {byte(at + 2), byte(at + 1), byte(at)};
}

bool isHeartRed(const Rgb& pixel)
{
    return std::abs(pixel.red - 255) < 12 && std::abs(pixel.green - 41) < 16 && std::abs(pixel.blue - 41) < 16;
}

bool isViolet(const Rgb& pixel) { return pixel.blue > 180 && pixel.green < 90 && pixel.red < 200; }

bool isWhite(const Rgb& pixel) { return pixel.red > 245 && pixel.green > 245 && pixel.blue > 245; }

bool isPureRed(const Rgb& pixel) { return pixel == Rgb{255, 0, 0}; }

} // namespace qqam::testing
