#include "render/png_file.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

int paeth(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft), toUp = std::abs(left - upLeft), toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

int magnitude(unsigned char filtered) { return std::abs(static_cast<signed char>(filtered)); }

// Writes the row filtered by whichever of Sub, Up and Paeth leaves the
// smallest differences, after its filter type. A row like the one above it,
// as most of an avatar's are, is Up at once.
void filterRow(const unsigned char* row, const unsigned char* above, std::size_t width, unsigned char* out,
               std::array<std::vector<unsigned char>, 3>& candidates)
{
    if (std::memcmp(row, above, width) == 0) {
        out[0] = kUp;
        std::memset(out + 1, 0, width);
        return;
    }
    std::array<long, 3> costs{};
    unsigned char* const __restrict subs = candidates[0].data();
    unsigned char* const __restrict ups = candidates[1].data();
    unsigned char* const __restrict paeths = candidates[2].data();
    // The first pixel has nothing on its left; the loop after it no branch.
    const auto filter = [&](std::size_t x, int left, int upLeft) {
        subs[x] = static_cast<unsigned char>(row[x] - left);
        ups[x] = static_cast<unsigned char>(row[x] - above[x]);
        paeths[x] = static_cast<unsigned char>(row[x] - paeth(left, above[x], upLeft));
        costs[0] += magnitude(subs[x]);
        costs[1] += magnitude(ups[x]);
        costs[2] += magnitude(paeths[x]);
    };
    for (std::size_t x = 0; x < kBytesPerPixel; ++x)
        filter(x, 0, 0);
    for (std::size_t x = kBytesPerPixel; x < width; ++x)
        filter(x, row[x - kBytesPerPixel], above[x - kBytesPerPixel]);
    const auto best = std::size_t(std::ranges::min_element(costs) - costs.begin());
    out[0] = std::array{kSub, kUp, kPaeth}[best];
    std::memcpy(out + 1, candidates[best].data(), width);
}

// The filter type and the filtered bytes of each row, one after another.
std::vector<unsigned char> filteredRows(const QImage& image)
{
    const std::size_t width = std::size_t(image.width()) * kBytesPerPixel;
    std::vector<unsigned char> rows((width + 1) * std::size_t(image.height()));
    const std::vector<unsigned char> none(width, 0);
    std::array<std::vector<unsigned char>, 3> candidates;
    candidates.fill(std::vector<unsigned char>(width));
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* above = y > 0 ? image.constScanLine(y - 1) : none.data();
        filterRow(image.constScanLine(y), above, width, rows.data() + (width + 1) * std::size_t(y), candidates);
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
