#include "runtime/win32/kinds/live_control.h"

#include "runtime/core/dpi_scale.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/snapshot.h"

namespace qqam {

std::optional<ByteString> LiveControl::snapshot()
{
    HWND window = handle();
    if (!window)
        return std::nullopt;
    // The avatar is the control as laid out at 96 DPI, whatever the screen's
    // scale: its window is re-laid out for the picture, and back.
    HWND top = GetAncestor(window, GA_ROOT);
    SendMessageW(top, layOutAtDpiMessage(), kLayoutDpi, 0);
    auto picture = snapshotBmp(window);
    SendMessageW(top, layOutAtDpiMessage(), 0, 0);
    return picture;
}

} // namespace qqam
