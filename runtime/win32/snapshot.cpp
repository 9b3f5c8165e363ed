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

} // namespace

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
    const DWORD stride = (DWORD(client.right) * 3 + 3) & ~DWORD(3);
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
    file.append(static_cast<const char*>(pixels), header.biSizeImage);
    return file;
}

} // namespace qqam
