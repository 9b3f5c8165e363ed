#pragma once

#include "model/model.h"

#include <compare>
#include <cstdint>
#include <span>

namespace qqam {

struct ScreenPoint {
    std::int32_t left = 0;
    std::int32_t top = 0;
    auto operator<=>(const ScreenPoint&) const = default;
};

struct ClientSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    auto operator<=>(const ClientSize&) const = default;
};

// The client area that a window's layout was drawn in. A described window
// rectangle is the outer window as it was laid out: a fixed 3-pixel frame
// on each side and a 19-pixel caption bar around the client area. Platforms
// size windows from this, with their own frames, so that a taller caption
// makes the window taller and never the client area smaller.
constexpr ClientSize describedClientSize(const Rect& outer)
{
    constexpr std::int32_t kFrame = 3;
    constexpr std::int32_t kCaptionBar = 19;
    return {outer.width - 2 * kFrame, outer.height - kCaptionBar - 2 * kFrame};
}

// Where a window built at `built` (its outer rectangle) opens: there, unless
// it would cover windows already shown; then beside them, or cascaded one
// step per shown window where the work area ends. Wherever it goes, it is
// kept inside the work area as far as its size allows.
ScreenPoint placeBesideOpenWindows(const Rect& built, std::span<const Rect> shown, const Rect& workArea);

} // namespace qqam
