#include "render/png_file.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace qqam::render {
namespace {

constexpr int kBytesPerPixel = 3;
constexpr int kCompressionLevel = 6;

enum Filter : unsigned char { kSub = 1, kUp = 2, kPaeth = 4 };

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

libdeflate_compressor* threadCompressor()
{
    thread_local const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    return compressor.get();
}

unsigned char paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<unsigned char>(left);
    return static_cast<unsigned char>(toUp <= toUpLeft ? up : upLeft);
}

long cost(const std::vector<unsigned char>& row)
{
    long sum = 0;
    for (const unsigned char byte : row)
        sum += std::abs(static_cast<signed char>(byte));
    return sum;
}

// The filter type and the filtered bytes of each row, one after another.
std::vector<unsigned char> filteredRows(const QImage& image)
{
    const std::size_t width = std::size_t(image.width()) * kBytesPerPixel;
    std::vector<unsigned char> rows;
    rows.reserve((width + 1) * std::size_t(image.height()));
    const std::vector<unsigned char> none(width, 0);
    std::array<std::vector<unsigned char>, 3> candidates;
    candidates.fill(std::vector<unsigned char>(width));
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = image.constScanLine(y);
        const unsigned char* above = y > 0 ? image.constScanLine(y - 1) : none.data();
        for (std::size_t x = 0; x < width; ++x) {
            const int left = x >= kBytesPerPixel ? row[x - kBytesPerPixel] : 0;
            const int upLeft = x >= kBytesPerPixel ? above[x - kBytesPerPixel] : 0;
            candidates[0][x] = static_cast<unsigned char>(row[x] - left);
            candidates[1][x] = static_cast<unsigned char>(row[x] - above[x]);
            candidates[2][x] = static_cast<unsigned char>(row[x] - paeth(left, above[x], upLeft));
        }
        std::size_t best = 0;
        for (std::size_t candidate = 1; candidate < candidates.size(); ++candidate)
            best = cost(candidates[candidate]) < cost(candidates[best]) ? candidate : best;
        rows.push_back(std::array{kSub, kUp, kPaeth}[best]);
        rows.insert(rows.end(), candidates[best].begin(), candidates[best].end());
    }
    return rows;
}

void appendBigEndian(std::string& file, std::uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        file += char((value >> shift) & 0xFF);
}

void appendChunk(std::string& file, std::string_view type, std::string_view data)
{
    appendBigEndian(file, std::uint32_t(data.size()));
    const std::size_t typeAt = file.size();
    file += type;
    file += data;
    appendBigEndian(file, libdeflate_crc32(0, file.data() + typeAt, file.size() - typeAt));
}

std::string header(const QImage& image)
{
    std::string data;
    appendBigEndian(data, std::uint32_t(image.width()));
    appendBigEndian(data, std::uint32_t(image.height()));
    // Eight bits a channel, RGB, deflate, adaptive filtering, no interlacing.
    data += std::string_view("\x08\x02\x00\x00\x00", 5);
    return data;
}

} // namespace

std::optional<std::string> pngFile(const QImage& rgb888)
{
    libdeflate_compressor* compressor = threadCompressor();
    if (!compressor)
        return std::nullopt;
    const std::vector<unsigned char> rows = filteredRows(rgb888);
    std::string compressed(libdeflate_zlib_compress_bound(compressor, rows.size()), '\0');
    compressed.resize(
        libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(), compressed.size()));
    if (compressed.empty())
        return std::nullopt;
    std::string file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header(rgb888));
    appendChunk(file, "IDAT", compressed);
    appendChunk(file, "IEND", {});
    return file;
}

} // namespace qqam::render
