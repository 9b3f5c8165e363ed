#include "runtime/core/window_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace qqam {
namespace {

constexpr Rect kWork{0, 0, 1000, 700};
constexpr Rect kDescribed{50, 50, 200, 130};
constexpr Rect kCovered{40, 40, 260, 160};

TEST(Placement, StaysAsDescribedUnlessItWouldCoverAnOpenWindow)
{
    const Rect farAway{600, 400, 100, 100};
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, {}, kWork), (ScreenPoint{50, 50}));
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, std::span(&farAway, 1), kWork), (ScreenPoint{50, 50}));
    // Eight pixels right of the covered window, which ends at 300.
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, std::span(&kCovered, 1), kWork), (ScreenPoint{308, 50}));
    const Rect narrow{0, 0, 400, 700};
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, std::span(&kCovered, 1), narrow), (ScreenPoint{74, 74}));
}

TEST(Placement, GoesBesideAllShownWindowsOrCascadesOneStepForEach)
{
    const std::vector<Rect> shown{kCovered, {300, 60, 200, 100}};
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, shown, kWork), (ScreenPoint{508, 50}));
    const Rect narrow{0, 0, 600, 700};
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, shown, narrow), (ScreenPoint{98, 98}));
}

} // namespace
} // namespace qqam
