#include "runtime/core/build_order.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qqam {
namespace {

constexpr Identifier kOwn = 0x06010101;
constexpr Identifier kChild = 0x16010102;
constexpr Identifier kParent = 0x16010103;
constexpr Identifier kUnknown = 0x16010104;
constexpr Identifier kOnUnknown = 0x16010105;
constexpr Identifier kCycleA = 0x16010106;
constexpr Identifier kCycleB = 0x16010107;
constexpr Identifier kOrphan = 0x16010108;
constexpr Identifier kOnOwn = 0x16010109;
constexpr Identifier kMissing = 0x1601010A;
constexpr ControlKind kUnprovided = ControlKind(0x00030001);

constexpr ControlDescription kElements[] = {
    {.id = kOwn, .kind = ControlKind::WindowElement},
    {.id = kChild, .kind = ControlKind::Label, .parent = kParent},
    {.id = kParent, .kind = ControlKind::PictureBox},
    {.id = kOnUnknown, .kind = ControlKind::Button, .parent = kUnknown},
    {.id = kUnknown, .kind = kUnprovided},
    {.id = kCycleA, .kind = ControlKind::Label, .parent = kCycleB},
    {.id = kCycleB, .kind = ControlKind::Label, .parent = kCycleA},
    {.id = kOrphan, .kind = ControlKind::Label, .parent = kMissing},
    {.id = kOnOwn, .kind = ControlKind::Label, .parent = kOwn},
    {.id = kChild, .kind = ControlKind::Button},
};

constexpr WindowDescription kWindow{.id = 0x52010100, .elements = kElements};

bool provided(ControlKind kind) { return kind != kUnprovided; }

// (element, container) in build order; 0 is the window itself.
std::vector<std::pair<Identifier, Identifier>> order()
{
    std::vector<std::pair<Identifier, Identifier>> steps;
    for (const ControlToBuild& step : buildOrder(kWindow, provided))
        steps.emplace_back(step.element->id, step.container ? step.container->id : 0);
    return steps;
}

TEST(BuildOrder, EveryControlComesAfterTheControlItLiesOn)
{
    const std::vector<std::pair<Identifier, Identifier>> expected{
        {kParent, 0},      // built first: the child stored before it lies on it
        {kChild, kParent}, //
        {kOnUnknown, 0},   // its parent's kind is not provided: on the window
        {kCycleB, 0},      // a parent cycle is cut where it closes
        {kCycleA, kCycleB},
        {kOrphan, 0}, // a parent the window lacks
        {kOnOwn, 0},  // the window's own element is the window
    };
    EXPECT_EQ(order(), expected) << "an unprovided kind and a repeated identifier are left out";
}

TEST(BuildOrder, KindsThePlatformLacksAreLeftOut)
{
    const auto none = buildOrder(kWindow, [](ControlKind) { return false; });
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace qqam
