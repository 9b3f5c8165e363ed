/*
 * Both functions move the viewport origin of the caller's DC and send WM_PRINTCLIENT, so a window
 * draws in its own client coordinates wherever it lands.
 */
#include "runtime/win32/painting.h"

#include "runtime/win32/gdi.h"

namespace qqam {
namespace {

POINT offsetInParent(HWND window, HWND parent)
{
    POINT origin{0, 0};
    MapWindowPoints(window, parent, &origin, 1);
    return origin;
}

} // namespace

void paintParentBeneath(HWND window, HDC dc)
{
    HWND parent = GetParent(window);
    if (!parent)
        return;
    const POINT origin = offsetInParent(window, parent);
    const SavedDc saved(dc);
    // For a window at (30, 40) in its parent, the origin moves by (-30, -40), so the parent's
    // pixel (30, 40) lands on the window's (0, 0).
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
}

void paintTree(HWND window, HDC dc)
{
    RECT client{};
    GetClientRect(window, &client);
    const SavedDc saved(dc);
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    HWND top = GetWindow(window, GW_CHILD);
    // GW_HWNDLAST is the bottom of the z-order, so stepping with GW_HWNDPREV paints the topmost
    // sibling last.
    for (HWND child = top ? GetWindow(top, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
        if (!IsWindowVisible(child))
            continue;
        const POINT origin = offsetInParent(child, window);
        const SavedDc childState(dc);
        OffsetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        paintTree(child, dc);
    }
}

} // namespace qqam
