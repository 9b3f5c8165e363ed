/*
 * Renders a window's client area into a 24-bit BMP held in a string, and reads such a file back in
 * place. The writer draws the window tree into a bitmap whose memory it can read, then puts the
 * two headers in front of the pixel bytes; the reader accepts just that layout, with the pixels
 * directly after the headers. Both take the row length from the same stride rule, so they agree on
 * where a row begins. A view points into the caller's bytes, which must outlive it.
 */
#include "runtime/win32/snapshot.h"

#include "runtime/win32/gdi.h"
#include "runtime/win32/painting.h"

#include <cstring>

namespace qqam {
namespace {

constexpr WORD kBmpSignature = 0x4D42; // "BM"

template <typename Record>
void append(std::string& file, const Record& record)
{
    file.append(reinterpret_cast<const char*>(&record), sizeof record);
}

// Copied out rather than cast in place, since the bytes at `offset` need not be aligned for the
// record. The caller checks beforehand that the file is long enough.
template <typename Record>
Record recordAt(std::string_view file, std::size_t offset)
{
    Record record{};
    std::memcpy(&record, file.data() + offset, sizeof record);
    return record;
}

// Rows of a BMP are padded to a multiple of four bytes: a width of 5 needs 15 bytes of colour, and
// (15 + 3) & ~3 gives 16.
DWORD rowStride(LONG width) { return (DWORD(width) * 3 + 3) & ~DWORD(3); }

} // namespace

std::optional<BmpView> viewBmp(std::string_view file)
{
    constexpr std::size_t kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    if (file.size() < kHeaders)
        return std::nullopt;
    const auto fileHeader = recordAt<BITMAPFILEHEADER>(file, 0);
    const auto header = recordAt<BITMAPINFOHEADER>(file, sizeof(BITMAPFILEHEADER));
    // A negative height would mean rows stored top-down, so it is refused along with zero.
    if (fileHeader.bfType != kBmpSignature || fileHeader.bfOffBits != kHeaders ||
        header.biSize != sizeof(BITMAPINFOHEADER) || header.biBitCount != 24 || header.biCompression != BI_RGB ||
        header.biWidth <= 0 || header.biHeight <= 0 || header.biWidth > 65536 || header.biHeight > 65536)
        return std::nullopt;
    const std::size_t stride = rowStride(header.biWidth);
    if (file.size() - kHeaders < stride * std::size_t(header.biHeight))
        return std::nullopt;
    // Bytes after the last row are tolerated but stay out of the view.
    const std::string_view pixels = file.substr(kHeaders, stride * std::size_t(header.biHeight));
    return BmpView{.header = header,
                   .dib = file.substr(sizeof(BITMAPFILEHEADER), sizeof(BITMAPINFOHEADER) + pixels.size()),
                   .pixels = pixels,
                   .width = int(header.biWidth),
                   .height = int(header.biHeight),
                   .stride = stride};
}

std::optional<std::string> snapshotBmp(HWND window)
{
    RECT client{};
    if (!IsWindow(window) || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return std::nullopt;
    BITMAPINFOHEADER header{.biSize = sizeof(BITMAPINFOHEADER)};
    header.biWidth = client.right;
    header.biHeight = client.bottom; // positive: rows bottom-up
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD stride = rowStride(client.right);
    header.biSizeImage = stride * DWORD(client.bottom);

    void* pixels = nullptr;
    const UniqueBitmap picture(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &pixels, nullptr, 0));
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!picture || !dc)
        return std::nullopt;
    {
        // Rendered rather than copied from the screen, so whatever covers the
        // window stays out of the picture.
        const Selection selected(dc.get(), picture.get());
        paintTree(window, dc.get());
        // GDI may hold drawing calls back in a batch; they must be carried out before the pixels
        // are read straight from memory.
        GdiFlush();
    }
    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    BITMAPFILEHEADER fileHeader{.bfType = kBmpSignature};
    fileHeader.bfSize = offset + header.biSizeImage;
    fileHeader.bfOffBits = offset;
    std::string file;
    file.reserve(fileHeader.bfSize);
    append(file, fileHeader);
    append(file, header);
    // The pixel memory belongs to the bitmap and goes with it, so the bytes are copied while
    // `picture` lives.
    file.append(static_cast<const char*>(pixels), header.biSizeImage);
    return file;
}

} // namespace qqam
