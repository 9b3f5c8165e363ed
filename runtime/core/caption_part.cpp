#include "runtime/core/caption_part.h"

#include <algorithm>

namespace qqam {
namespace {

// Characters laid out past each edge of the box.
constexpr std::size_t kSpareCharacters = 4;

constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Where the whole caption starts in the box.
double offsetOf(std::span<const double> starts, double width, bool centred)
{
    return centred ? (width - starts.back()) / 2 : 0;
}

} // namespace

CaptionPart visiblePart(std::span<const char16_t> caption, std::span<const double> starts, double width,
                        bool centred)
{
    const double offset = offsetOf(starts, width, centred);
    // The number of code units that start at or before x.
    const auto startingBy = [&](double x) {
        return std::size_t(std::upper_bound(starts.begin(), starts.end(), x) - starts.begin());
    };
    const std::size_t before = startingBy(-offset);
    std::size_t first = before > kSpareCharacters + 1 ? before - 1 - kSpareCharacters : 0;
    std::size_t end = std::min(startingBy(width - offset) + kSpareCharacters, caption.size());
    while (first > 0 && isLowSurrogate(caption[first]))
        --first;
    while (end < caption.size() && isLowSurrogate(caption[end]))
        ++end;
    return {first, end - first, offset + starts[first]};
}

CaptionPart wholeCaption(std::span<const double> starts, double width, bool centred)
{
    return {0, starts.size() - 1, offsetOf(starts, width, centred)};
}

} // namespace qqam
