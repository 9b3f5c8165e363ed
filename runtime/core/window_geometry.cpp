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
    return !isEmpty(a) && !isEmpty(b) && a.left < right(b) && b.left < right(a) && a.top < bottom(b) &&
           b.top < bottom(a);
}

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && right(inner) <= right(outer) &&
           bottom(inner) <= bottom(outer);
}

} // namespace

ScreenPoint placeBesideOpenWindows(const Rect& described, std::span<const Rect> shown, const Rect& workArea)
{
    Rect occupied{};
    for (const Rect& window : shown)
        occupied = unite(occupied, window);
    if (!overlaps(occupied, described))
        return {described.left, described.top};
    const ScreenPoint beside{right(occupied) + kWindowGap, described.top};
    if (contains(workArea, {beside.left, beside.top, described.width, described.height}))
        return beside;
    const auto step = kCascade * std::int32_t(shown.size());
    return {described.left + step, described.top + step};
}

} // namespace qqam
