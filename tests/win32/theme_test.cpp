/*
 * Checks that enableXpStyle refuses styles 0 and 2 without theming the runtime, and that accepting
 * style 1 twice leaves it themed.
 */
#include "support/runtime_fixture.h"

namespace qqam::testing {
namespace {

using Theme = Win32RuntimeTest;

TEST_F(Theme, OnlyStyleOneSwitchesTheThemedLookOnForGood)
{
    EXPECT_FALSE(runtime.enableXpStyle(0));
    EXPECT_FALSE(runtime.enableXpStyle(2));
    EXPECT_FALSE(runtime.themed());
    EXPECT_TRUE(runtime.enableXpStyle(1));
    EXPECT_TRUE(runtime.enableXpStyle(1));
    EXPECT_TRUE(runtime.themed());
}

} // namespace
} // namespace qqam::testing
