/*
 * Checks where a new window goes, given its built frame, the frames already shown and the work
 * area. It stays put if it covers none of them, else goes to their right if it fits there, else
 * cascades from its own place. The result is then held on the work area.
 */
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
    // The shown windows end at 300 and 500, so the place beside both is 508, and 508 + 200 fits
    // into 1000. In the narrow area below, 708 exceeds 600, so two steps of 24 give 98.
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, shown, kWork), (ScreenPoint{508, 50}));
    const Rect narrow{0, 0, 600, 700};
    EXPECT_EQ(placeBesideOpenWindows(kDescribed, shown, narrow), (ScreenPoint{98, 98}));
}

TEST(Placement, KeepsTheWindowOnTheWorkAreaAsFarAsItsSizeAllows)
{
    struct Case {
        Rect built;
        Rect workArea;
        ScreenPoint expected;
    };
    // A frame past the right or bottom edge is pulled back to end there: 1000 - 200 = 800, and 700
    // - 130 = 570.
    const Case cases[] = {
        {{900, 50, 200, 130}, kWork, {800, 50}},
        {{50, 650, 200, 130}, kWork, {50, 570}},
        {{50, 50, 200, 130}, {100, 80, 900, 600}, {100, 80}},
        // Too wide and too tall: the caption's corner stays in view.
        {{50, 50, 1200, 900}, kWork, {0, 0}},
        // A platform that knows no screen leaves it where it was built.
        {{-40, 2000, 200, 130}, {}, {-40, 2000}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(placeBesideOpenWindows(each.built, {}, each.workArea), each.expected)
            << each.built.left << "," << each.built.top << " " << each.built.width << "x" << each.built.height;
}

} // namespace
} // namespace qqam
