#pragma once

#include "model/model.h"
#include "runtime/core/dpi_scale.h"

#include <algorithm>
#include <cstdint>

// Where a group box draws, the same on every platform: the frame's top line
// runs through the middle of the caption and is broken behind it, so a box
// without a caption has its frame on its own top edge. Coordinates are the
// box's own, its top left corner (0, 0).
namespace qqam {

// The caption's extent in the box's font; zero width for no caption.
struct CaptionExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct GroupBoxFrame {
    Rect frame;   // the outer edge of the frame lines
    Rect caption; // empty without a caption
    // The columns [gapLeft, gapRight) where the top line leaves room for the caption.
    std::int32_t gapLeft = 0;
    std::int32_t gapRight = 0;
};

// At 96 DPI; a box drawn in device pixels at another DPI scales them.
inline constexpr std::int32_t kCaptionIndent = 8; // from the box's left edge to the caption
inline constexpr std::int32_t kCaptionGap = 2;    // free line on either side of the caption

constexpr GroupBoxFrame groupBoxFrame(std::int32_t width, std::int32_t height, CaptionExtent caption,
                                      std::int32_t dpi = kLayoutDpi)
{
    if (caption.width <= 0)
        return {.frame = {0, 0, width, height}};
    const std::int32_t indent = scaleToDpi(kCaptionIndent, dpi);
    const std::int32_t gap = scaleToDpi(kCaptionGap, dpi);
    const std::int32_t top = caption.height / 2;
    const std::int32_t room = std::max(0, width - 2 * indent);
    const std::int32_t shown = std::min(caption.width, room);
    return {.frame = {0, top, width, height - top},
            .caption = {indent, 0, shown, caption.height},
            .gapLeft = indent - gap,
            .gapRight = indent + shown + gap};
}

} // namespace qqam
