#pragma once

#include "forms/model.h"

#include <compare>
#include <cstdint>
#include <span>

namespace qqam {

struct ScreenPoint {
    std::int32_t left = 0;
    std::int32_t top = 0;
    auto operator<=>(const ScreenPoint&) const = default;
};

// Where a window described at `described` (its outer rectangle) opens:
// there, unless it would cover windows already shown; then beside them, or
// cascaded one step per shown window where the work area ends.
ScreenPoint placeBesideOpenWindows(const Rect& described, std::span<const Rect> shown, const Rect& workArea);

} // namespace qqam
