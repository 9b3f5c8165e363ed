#include "runtime/win32/enlarged_snapshot.h"

#include "runtime/core/dpi_scale.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/snapshot.h"

#include <array>
#include <cmath>

namespace qqam {
namespace {

// The control's place in its parent as laid out at 96 DPI.
RECT placeAtLayoutDpi(HWND control)
{
    HWND top = GetAncestor(control, GA_ROOT);
    SendMessageW(top, layOutAtDpiMessage(), kLayoutDpi, 0);
    RECT place{};
    GetClientRect(control, &place);
    MapWindowPoints(control, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    SendMessageW(top, layOutAtDpiMessage(), 0, 0);
    return place;
}

std::int32_t scaledSpan(LONG from, LONG to, std::int32_t dpi)
{
    return scaleToDpi(std::int32_t(to), dpi) - scaleToDpi(std::int32_t(from), dpi);
}

// Edges are scaled rather than sizes, so the DPI nearest the ratio may miss
// the width by a pixel; one close by hits it, with the height at its scale.
std::optional<UINT> dpiForWidth(const RECT& place, int width)
{
    const LONG described = place.right - place.left;
    const LONG describedHeight = place.bottom - place.top;
    if (described <= 0 || describedHeight <= 0)
        return std::nullopt;
    const double exact = double(width) * kLayoutDpi / described;
    const std::int32_t wantedHeight = std::int32_t(std::lround(double(describedHeight) * width / described));
    const auto nearest = std::int32_t(std::lround(exact));
    for (const int offset : std::array{0, -1, 1, -2, 2, -3, 3}) {
        const std::int32_t dpi = nearest + offset;
        if (dpi > 0 && scaledSpan(place.left, place.right, dpi) == width &&
            scaledSpan(place.top, place.bottom, dpi) == wantedHeight)
            return UINT(dpi);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> snapshotLaidOutAt(HWND control, UINT dpi)
{
    HWND top = GetAncestor(control, GA_ROOT);
    SendMessageW(top, layOutAtDpiMessage(), dpi, 0);
    auto picture = snapshotBmp(control);
    SendMessageW(top, layOutAtDpiMessage(), 0, 0);
    return picture;
}

std::optional<std::string> snapshotAtWidth(HWND control, int width)
{
    if (!IsWindow(control) || width <= 0)
        return std::nullopt;
    const auto dpi = dpiForWidth(placeAtLayoutDpi(control), width);
    if (!dpi)
        return std::nullopt;
    return snapshotLaidOutAt(control, *dpi);
}

} // namespace qqam
