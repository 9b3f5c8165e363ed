/*
 * Hands a control's window to snapshotBmp; a control with no window yields nothing.
 */
#include "runtime/win32/kinds/live_control.h"

#include "runtime/win32/snapshot.h"

namespace qqam {

std::optional<ByteString> LiveControl::snapshot()
{
    HWND window = handle();
    return window ? snapshotBmp(window) : std::nullopt;
}

} // namespace qqam
