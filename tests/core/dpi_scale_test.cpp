/*
 * Checks the scaling of lengths and rectangles from 96 dpi to a higher one. Rectangles are scaled
 * by their edges, so neighbours neither overlap nor part.
 */
#include "runtime/core/dpi_scale.h"

#include <gtest/gtest.h>

namespace qqam {
namespace {

struct ScaleCase {
    std::int32_t pixels;
    std::int32_t dpi;
    std::int32_t scaled;
};

// 125 % halves fall on .5 exactly; negative font heights mirror positive ones.
constexpr ScaleCase kCases[] = {
    {12, 96, 12},  {12, 120, 15},  {-12, 120, -15}, {2, 120, 3},    {-2, 120, -3},  {6, 120, 8},
    {1, 144, 2},   {-1, 144, -2},  {3, 144, 5},     {157, 144, 236}, {21, 192, 42}, {0, 192, 0},
    {1, 120, 1},   {-1, 120, -1},  {7, 168, 12},    {-48, 144, -72},
};

// 2 px at 120 dpi is 2.5 and gives 3; -2 gives -3, where rounding halves upwards would give -2.
TEST(DpiScale, RoundsHalfAwayFromZeroAsMulDiv)
{
    for (const ScaleCase& each : kCases)
        EXPECT_EQ(scaleToDpi(each.pixels, each.dpi), each.scaled) << each.pixels << " px at " << each.dpi;
}

TEST(DpiScale, RectanglesThatTouchAt96TouchAtEveryDpi)
{
    constexpr Rect kLeft{3, 5, 75, 23};
    // Starts at 78, where the left one ends (3 + 75). At 120 dpi it runs from 98 to 191, 93 wide,
    // although its equally wide neighbour becomes 94.
    constexpr Rect kRight{78, 5, 75, 23};
    for (const std::int32_t dpi : {96, 120, 144, 168, 192}) {
        const Rect left = scaleToDpi(kLeft, dpi);
        const Rect right = scaleToDpi(kRight, dpi);
        EXPECT_EQ(left.left + left.width, right.left) << dpi;
        EXPECT_EQ(left.top, right.top) << dpi;
    }
    EXPECT_EQ(scaleToDpi(kLeft, 96).width, 75);
    EXPECT_EQ(scaleToDpi(kLeft, 120).width, 94) << "from 3.75 and 97.5 rounded: 4 to 98";
}

} // namespace
} // namespace qqam
