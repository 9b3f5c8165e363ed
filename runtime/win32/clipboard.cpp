/*
 * Offers a picture on the clipboard as a bitmap and as PNG, both or neither. The picture is
 * checked first, then the clipboard is opened, emptied and filled, and the guard object closes it
 * on every way out.
 */
#include "runtime/win32/global_memory.h"
#include "runtime/win32/picture_transfer.h"
#include "runtime/win32/save_failure_box.h"
#include "runtime/win32/snapshot.h"

namespace qqam {
namespace {

// Another program may hold the clipboard for a moment, as clipboard viewers do.
bool openClipboard(HWND owner)
{
    // Ten tries with 10 milliseconds after each hold the calling thread for about a tenth of a
    // second before giving up.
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

// The clipboard owns the block once it takes it.
std::error_code place(UINT format, std::string_view bytes)
{
    if (!format)
        return lastWindowsError(ERROR_INVALID_FUNCTION);
    HGLOBAL memory = globalCopy(bytes);
    if (!memory)
        return lastWindowsError(ERROR_NOT_ENOUGH_MEMORY);
    if (SetClipboardData(format, memory))
        return {};
    // Read before GlobalFree, which may set an error of its own. The clipboard refused the block,
    // so it is still ours to free.
    const std::error_code error = lastWindowsError(ERROR_INVALID_FUNCTION);
    GlobalFree(memory);
    return error;
}

} // namespace

std::error_code copyToClipboard(HWND owner, const PictureFiles& picture)
{
    // Checked before anything is emptied, so that an unusable picture leaves the clipboard's
    // contents as they were.
    const auto bmp = viewBmp(picture.bmp);
    if (!bmp || picture.png.empty())
        return {ERROR_INVALID_DATA, windowsErrors()};
    const OpenedClipboard clipboard(owner);
    if (!clipboard || !EmptyClipboard())
        return lastWindowsError(ERROR_ACCESS_DENIED);
    std::error_code error = place(CF_DIB, bmp->dib);
    if (!error)
        error = place(registeredFormat(L"PNG"), picture.png);
    if (error)
        EmptyClipboard();
    return error;
}

} // namespace qqam
