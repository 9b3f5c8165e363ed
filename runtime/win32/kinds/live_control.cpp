#include "runtime/win32/kinds/live_control.h"

#include "runtime/core/dpi_scale.h"
#include "runtime/win32/enlarged_snapshot.h"

namespace qqam {

std::optional<ByteString> LiveControl::snapshot()
{
    HWND window = handle();
    if (!window)
        return std::nullopt;
    // The avatar is the control as laid out at 96 DPI, whatever the screen's
    // scale.
    return snapshotLaidOutAt(window, kLayoutDpi);
}

} // namespace qqam
