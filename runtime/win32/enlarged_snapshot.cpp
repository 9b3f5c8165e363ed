#include "runtime/win32/enlarged_snapshot.h"

#include "runtime/core/dpi_scale.h"

#include <array>
#include <cmath>

namespace qqam {

// Edges are scaled rather than sizes, so the DPI nearest the ratio may miss
// the width by a pixel; one close by hits it, with the height at its scale.
std::optional<UINT> dpiForWidth(const Rect& place, int width)
{
    if (place.width <= 0 || place.height <= 0 || width <= 0)
        return std::nullopt;
    const double exact = double(width) * kLayoutDpi / place.width;
    const auto wantedHeight = std::int32_t(std::lround(double(place.height) * width / place.width));
    const auto nearest = std::int32_t(std::lround(exact));
    for (const int offset : std::array{0, -1, 1, -2, 2, -3, 3}) {
        const std::int32_t dpi = nearest + offset;
        if (dpi <= 0)
            continue;
        const Rect scaled = scaleToDpi(place, dpi);
        if (scaled.width == width && scaled.height == wantedHeight)
            return UINT(dpi);
    }
    return std::nullopt;
}

} // namespace qqam
