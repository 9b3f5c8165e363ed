#include "render/png_file.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace qqam::render {
namespace {

constexpr int kBytesPerPixel = 3;
// libdeflate's level 1 takes half the instructions of level 6 on an avatar
// at the editors' size, its file within a twentieth of Qt's; on large
// pictures its files grow by up to a tenth for no time saved.
constexpr int kSmallPictureLevel = 1;
constexpr int kLargePictureLevel = 6;
constexpr std::size_t kLargestSmallPicture = 64 * 1024; // bytes of filtered rows

enum Filter : unsigned char { kSub = 1, kUp = 2, kPaeth = 4 };

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

libdeflate_compressor* threadCompressor(std::size_t bytes)
{
    using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;
    thread_local const std::array<Compressor, 2> compressors{
        Compressor(libdeflate_alloc_compressor(kSmallPictureLevel)),
        Compressor(libdeflate_alloc_compressor(kLargePictureLevel))};
    return compressors[bytes <= kLargestSmallPicture ? 0 : 1].get();
}

int paeth(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft), toUp = std::abs(left - upLeft), toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

int magnitude(unsigned char filtered) { return std::abs(static_cast<signed char>(filtered)); }

// Bytes compared with the row above at a time: where a block and the pixel
// before it are as they were there, Up and Paeth leave only zeros, so the
// costly Paeth predictor runs near edges alone.
constexpr std::size_t kBlock = 48;

struct Candidates {
    std::array<std::vector<unsigned char>, 3> rows;
    std::array<long, 3> costs{};
};

void filterSub(const unsigned char* row, std::size_t width, Candidates& candidates)
{
    unsigned char* const __restrict subs = candidates.rows[0].data();
    long cost = 0;
    for (std::size_t x = 0; x < width; ++x) {
        subs[x] = static_cast<unsigned char>(row[x] - (x >= kBytesPerPixel ? row[x - kBytesPerPixel] : 0));
        cost += magnitude(subs[x]);
    }
    candidates.costs[0] = cost;
}

void filterUpAndPaeth(const unsigned char* row, const unsigned char* above, std::size_t start, std::size_t end,
                      Candidates& candidates)
{
    unsigned char* const __restrict ups = candidates.rows[1].data();
    unsigned char* const __restrict paeths = candidates.rows[2].data();
    const std::size_t from = start >= kBytesPerPixel ? start - kBytesPerPixel : 0;
    if (std::memcmp(row + from, above + from, end - from) == 0) {
        std::memset(ups + start, 0, end - start);
        std::memset(paeths + start, 0, end - start);
        return;
    }
    for (std::size_t x = start; x < end; ++x) {
        const int left = x >= kBytesPerPixel ? row[x - kBytesPerPixel] : 0;
        const int upLeft = x >= kBytesPerPixel ? above[x - kBytesPerPixel] : 0;
        ups[x] = static_cast<unsigned char>(row[x] - above[x]);
        paeths[x] = static_cast<unsigned char>(row[x] - paeth(left, above[x], upLeft));
        candidates.costs[1] += magnitude(ups[x]);
        candidates.costs[2] += magnitude(paeths[x]);
    }
}

// Writes the row filtered by whichever of Sub, Up and Paeth leaves the
// smallest differences, after its filter type. A row like the one above it,
// as most of an avatar's are, is Up at once.
void filterRow(const unsigned char* row, const unsigned char* above, std::size_t width, unsigned char* out,
               Candidates& candidates)
{
    if (std::memcmp(row, above, width) == 0) {
        out[0] = kUp;
        std::memset(out + 1, 0, width);
        return;
    }
    filterSub(row, width, candidates);
    candidates.costs[1] = candidates.costs[2] = 0;
    for (std::size_t start = 0; start < width; start += kBlock)
        filterUpAndPaeth(row, above, start, std::min(start + kBlock, width), candidates);
    const auto best = std::size_t(std::ranges::min_element(candidates.costs) - candidates.costs.begin());
    out[0] = std::array{kSub, kUp, kPaeth}[best];
    std::memcpy(out + 1, candidates.rows[best].data(), width);
}

// Bytes that are written before they are read, left unset until then.
struct Buffer {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;

    explicit Buffer(std::size_t size) : bytes(std::make_unique_for_overwrite<unsigned char[]>(size)), size(size) {}
    unsigned char* data() const { return bytes.get(); }
};

// The filter type and the filtered bytes of each row, one after another.
Buffer filteredRows(const QImage& image)
{
    const std::size_t width = std::size_t(image.width()) * kBytesPerPixel;
    Buffer rows((width + 1) * std::size_t(image.height()));
    const std::vector<unsigned char> none(width, 0);
    Candidates candidates;
    candidates.rows.fill(std::vector<unsigned char>(width));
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

std::optional<std::string> encodedPng(const QImage& rgb888)
{
    const Buffer rows = filteredRows(rgb888);
    libdeflate_compressor* compressor = threadCompressor(rows.size);
    if (!compressor)
        return std::nullopt;
    const Buffer compressed(libdeflate_zlib_compress_bound(compressor, rows.size));
    const std::size_t length =
        libdeflate_zlib_compress(compressor, rows.data(), rows.size, compressed.data(), compressed.size);
    if (length == 0)
        return std::nullopt;
    constexpr std::size_t kSignatureAndChunks = 8 + 25 + 12 + 12;
    std::string file;
    file.reserve(length + kSignatureAndChunks);
    file.append("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header(rgb888));
    appendChunk(file, "IDAT", {reinterpret_cast<const char*>(compressed.data()), length});
    appendChunk(file, "IEND", {});
    return file;
}

} // namespace

std::optional<std::string> pngFile(const QImage& rgb888)
{
    if (rgb888.isNull())
        return std::nullopt;
    try {
        return encodedPng(rgb888);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace qqam::render
