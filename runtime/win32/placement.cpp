/*
 * Treats the open windows as one bounding rectangle and tries the described place, then the place
 * to its right, then a cascade.
 */
#include "runtime/win32/placement.h"

namespace qqam {
namespace {

constexpr LONG kWindowGap = 8;
constexpr LONG kCascade = 24;

bool overlaps(const RECT& a, const RECT& b)
{
    RECT common{};
    return IntersectRect(&common, &a, &b) != FALSE;
}

bool contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

POINT placeBesideOpenWindows(RECT described, std::span<const RECT> open, RECT workArea)
{
    RECT occupied{};
    // UnionRect ignores empty rectangles, so the zero start does not stretch the union to the
    // origin.
    for (const RECT& window : open)
        UnionRect(&occupied, &occupied, &window);
    const POINT asDescribed{described.left, described.top};
    if (open.empty() || !overlaps(occupied, described))
        return asDescribed;
    const LONG width = described.right - described.left;
    const LONG height = described.bottom - described.top;
    // Open windows that end at x = 500 put the new one at 508, at its described height.
    const POINT beside{occupied.right + kWindowGap, described.top};
    if (contains(workArea, {beside.x, beside.y, beside.x + width, beside.y + height}))
        return beside;
    // The step grows with the number of open windows: one gives 24 pixels, two give 48.
    const LONG step = kCascade * LONG(open.size());
    return {described.left + step, described.top + step};
}

} // namespace qqam
