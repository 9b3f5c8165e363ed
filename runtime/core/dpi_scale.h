#pragma once

#include "model/model.h"

#include <cstdint>

namespace qqam {

// The screen DPI that the windows were laid out at: described rectangles and
// pixel font heights are in pixels at this DPI.
constexpr std::int32_t kLayoutDpi = 96;

// Pixels laid out at 96 DPI, at `dpi`: the one rounding rule for every
// scaled length, half away from zero as MulDiv rounds, so that negative font
// heights scale as their positive counterparts do.
constexpr std::int32_t scaleToDpi(std::int32_t pixels, std::int32_t dpi)
{
    const std::int64_t product = std::int64_t(pixels) * dpi;
    const std::int64_t half = kLayoutDpi / 2;
    return std::int32_t(product >= 0 ? (product + half) / kLayoutDpi : -((half - product) / kLayoutDpi));
}

// A rectangle at `dpi`: its edges scaled rather than its size, so that
// elements that touch at 96 DPI touch at every DPI.
constexpr Rect scaleToDpi(const Rect& rect, std::int32_t dpi)
{
    const std::int32_t left = scaleToDpi(rect.left, dpi);
    const std::int32_t top = scaleToDpi(rect.top, dpi);
    return {left, top, scaleToDpi(rect.left + rect.width, dpi) - left, scaleToDpi(rect.top + rect.height, dpi) - top};
}

} // namespace qqam
