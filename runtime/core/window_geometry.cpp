/*
 * Treats the open windows as one bounding box and tests the new window against that box, not
 * against each window, so a gap between two open windows counts as covered. On overlap it tries
 * the place right of the box, taken only if it fits the work area whole, and otherwise cascades.
 * The other two outcomes go through keptInside(). It is plain arithmetic on rectangles, with no
 * stored state.
 */
#include "runtime/core/window_geometry.h"

#include <algorithm>

namespace qqam {
namespace {

constexpr std::int32_t kWindowGap = 8;
constexpr std::int32_t kCascade = 24;

std::int32_t right(const Rect& rect) { return rect.left + rect.width; }
std::int32_t bottom(const Rect& rect) { return rect.top + rect.height; }
bool isEmpty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

Rect unite(const Rect& a, const Rect& b)
{
    // An empty rectangle adds nothing, so the fold can start from Rect{} without dragging the
    // corner (0, 0) into the union.
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    const std::int32_t left = std::min(a.left, b.left);
    const std::int32_t top = std::min(a.top, b.top);
    return {left, top, std::max(right(a), right(b)) - left, std::max(bottom(a), bottom(b)) - top};
}

bool overlaps(const Rect& a, const Rect& b)
{
    // The strict comparisons let windows that merely share an edge count as apart.
    return !isEmpty(a) && !isEmpty(b) && a.left < right(b) && b.left < right(a) && a.top < bottom(b) &&
           b.top < bottom(a);
}

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && right(inner) <= right(outer) &&
           bottom(inner) <= bottom(outer);
}

// Past the far edge moves back; a window larger than the area keeps its
// near edge, which holds the caption, in view.
std::int32_t keptInside(std::int32_t start, std::int32_t length, std::int32_t areaStart, std::int32_t areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

ScreenPoint keptInside(const Rect& window, const Rect& workArea)
{
    if (isEmpty(workArea))
        return {window.left, window.top};
    return {keptInside(window.left, window.width, workArea.left, workArea.width),
            keptInside(window.top, window.height, workArea.top, workArea.height)};
}

Rect movedTo(const Rect& window, ScreenPoint place) { return {place.left, place.top, window.width, window.height}; }

} // namespace

ScreenPoint placeBesideOpenWindows(const Rect& built, std::span<const Rect> shown, const Rect& workArea)
{
    Rect occupied{};
    for (const Rect& window : shown)
        occupied = unite(occupied, window);
    if (!overlaps(occupied, built))
        return keptInside(built, workArea);
    const Rect beside = movedTo(built, {right(occupied) + kWindowGap, built.top});
    if (contains(workArea, beside))
        return {beside.left, beside.top};
    // The box overlapped, so at least one window is shown; three of them shift the new one by 72
    // both ways.
    const auto step = kCascade * std::int32_t(shown.size());
    return keptInside(movedTo(built, {built.left + step, built.top + step}), workArea);
}

} // namespace qqam
