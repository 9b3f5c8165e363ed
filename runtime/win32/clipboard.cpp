#include "runtime/win32/global_memory.h"
#include "runtime/win32/picture_transfer.h"
#include "runtime/win32/snapshot.h"

namespace qqam {
namespace {

// Another program may hold the clipboard for a moment, as clipboard viewers do.
bool openClipboard(HWND owner)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(openClipboard(owner)) {}
    ~OpenedClipboard()
    {
        if (open_)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

std::error_code lastError(DWORD fallback = ERROR_INVALID_FUNCTION)
{
    const DWORD error = GetLastError();
    return {int(error ? error : fallback), std::system_category()};
}

// The clipboard owns the block once it takes it.
std::error_code place(UINT format, std::string_view bytes)
{
    if (!format)
        return lastError();
    HGLOBAL memory = globalCopy(bytes);
    if (!memory)
        return lastError(ERROR_NOT_ENOUGH_MEMORY);
    if (SetClipboardData(format, memory))
        return {};
    const std::error_code error = lastError();
    GlobalFree(memory);
    return error;
}

} // namespace

std::error_code copyToClipboard(HWND owner, const PictureFiles& picture)
{
    const auto bmp = viewBmp(picture.bmp);
    if (!bmp || picture.png.empty())
        return {ERROR_INVALID_DATA, std::system_category()};
    const OpenedClipboard clipboard(owner);
    if (!clipboard || !EmptyClipboard())
        return lastError(ERROR_ACCESS_DENIED);
    std::error_code error = place(CF_DIB, bmp->dib);
    if (!error)
        error = place(registeredFormat(L"PNG"), picture.png);
    if (error)
        EmptyClipboard();
    return error;
}

} // namespace qqam
