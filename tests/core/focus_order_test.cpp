#include "forms/heart_window.h"
#include "model/lookup.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/focus_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qqam {
namespace {

std::vector<Identifier> idsOf(const std::vector<const ControlDescription*>& controls)
{
    std::vector<Identifier> ids;
    for (const ControlDescription* control : controls)
        ids.push_back(control->id);
    return ids;
}

Identifier idOf(const ControlDescription* control) { return control ? control->id : 0; }

struct WindowFocus {
    const char* name;
    const WindowDescription* window;
    std::vector<Identifier> order;
    Identifier first;
};

// Written out from the window tables: positions in the client area, line by
// line from the top, each line left to right.
const WindowFocus kWindows[] = {
    {"Start", &启动窗口::description, {启动窗口::按钮1, 启动窗口::按钮2}, 启动窗口::按钮1},
    {"Heart",
     &中国心窗口::description,
     {中国心窗口::颜色选择器1, 中国心窗口::按钮1, 中国心窗口::编辑框1, 中国心窗口::按钮2},
     中国心窗口::编辑框1},
    {"Text",
     &纯文字窗口::description,
     {纯文字窗口::编辑框1, 纯文字窗口::颜色选择器1, 纯文字窗口::颜色选择器2, 纯文字窗口::按钮1, 纯文字窗口::按钮2},
     纯文字窗口::编辑框1},
};

class ProgramWindowFocus : public ::testing::TestWithParam<WindowFocus> {};

TEST_P(ProgramWindowFocus, TabStopsFollowReadingOrder)
{
    EXPECT_EQ(idsOf(tabOrder(*GetParam().window)), GetParam().order);
}

TEST_P(ProgramWindowFocus, OpensWhereTheUserTypes)
{
    EXPECT_EQ(idOf(initialFocus(*GetParam().window)), GetParam().first);
}

struct WindowReading {
    const char* name;
    const WindowDescription* window;
    std::vector<Identifier> order;
};

// Each window's top elements as the screen shows them: a group box first, at
// its caption, then line by line; the text editor's 背景颜色 above 文字颜色,
// the start window's 中国心制作 left of 纯文字制作.
const WindowReading kReadings[] = {
    {"Start", &启动窗口::description, {启动窗口::分组框1, 启动窗口::标签1, 启动窗口::按钮1, 启动窗口::按钮2}},
    {"Text",
     &纯文字窗口::description,
     {纯文字窗口::分组框1, 纯文字窗口::标签2, 纯文字窗口::编辑框1, 纯文字窗口::标签1, 纯文字窗口::颜色选择器1,
      纯文字窗口::颜色选择器2, 纯文字窗口::按钮1, 纯文字窗口::按钮2}},
};

class ProgramWindowReading : public ::testing::TestWithParam<WindowReading> {};

TEST_P(ProgramWindowReading, ReadersListTheWindowAsTheScreenShowsIt)
{
    EXPECT_EQ(idsOf(readingOrder(*GetParam().window, 0)), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(FocusOrder, ProgramWindowReading, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(FocusOrder, ProgramWindowFocus, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::uint32_t kStop = kVisible | kFocus;

constexpr ControlDescription own{.id = 0x06010301, .kind = ControlKind::WindowElement, .flags = kVisible};

// Tab stops in a trial window, stored out of reading order: a line whose
// right control comes first and one of whose controls stands two pixels lower,
// a child placed by its parent's position, a tie at the same place, and
// controls that never take the focus.
constexpr Identifier kPanelChildren[] = {0x16010306};
constexpr ControlDescription kTrialElements[] = {
    own,
    {.id = 0x16010302, .kind = ControlKind::Button, .rect = {90, 10, 20, 20}, .flags = kStop},
    {.id = 0x16010303, .kind = ControlKind::Button, .rect = {10, 10, 20, 20}, .flags = kStop},
    {.id = 0x1601030A, .kind = ControlKind::Button, .rect = {40, 12, 20, 20}, .flags = kStop},
    // At top 25 in the panel, so at top 65 in the window: on the line below the button at 40.
    {.id = 0x16010306, .kind = ControlKind::EditBox, .rect = {0, 25, 20, 10}, .parent = 0x16010305, .flags = kStop},
    {.id = 0x16010304, .kind = ControlKind::Button, .rect = {50, 40, 20, 20}, .flags = kStop},
    {.id = 0x16010305, .kind = ControlKind::PictureBox, .rect = {5, 40, 40, 40}, .children = kPanelChildren,
     .flags = kVisible},
    {.id = 0x16010307, .kind = ControlKind::Button, .rect = {10, 10, 20, 20}, .flags = kStop},
    {.id = 0x16010308, .kind = ControlKind::Button, .rect = {0, 0, 20, 20}, .flags = kFocus},
    {.id = 0x16010309, .kind = ControlKind::Label, .rect = {0, 0, 20, 20}, .flags = kVisible},
};
constexpr WindowDescription kTrial{.id = 0x52010300, .elements = kTrialElements};

TEST(FocusOrder, SameRowGoesLeftToRightAndChildrenCountFromTheirParent)
{
    const std::vector<Identifier> expected = {0x16010303, 0x16010307, 0x1601030A, 0x16010302, 0x16010304, 0x16010306};
    EXPECT_EQ(idsOf(tabOrder(kTrial)), expected);
}

TEST(FocusOrder, FirstEditBoxWinsOverEarlierButtons) { EXPECT_EQ(idOf(initialFocus(kTrial)), 0x16010306u); }

// A panel lists its own children alone.
TEST(FocusOrder, ReadingOrderListsOneParentsChildren)
{
    EXPECT_EQ(idsOf(readingOrder(kTrial, 0x16010305)), std::vector<Identifier>{0x16010306});
}

// A child of a hidden panel is not on screen either.
constexpr Identifier kHiddenChildren[] = {0x16010403};
constexpr ControlDescription kHiddenElements[] = {
    own,
    {.id = 0x16010402, .kind = ControlKind::PictureBox, .rect = {0, 0, 40, 40}, .children = kHiddenChildren},
    {.id = 0x16010403, .kind = ControlKind::EditBox, .rect = {0, 0, 20, 20}, .parent = 0x16010402, .flags = kStop},
    {.id = 0x16010404, .kind = ControlKind::Button, .rect = {0, 50, 20, 20}, .flags = kStop},
    {.id = 0x16010405, .kind = ControlKind::ColourPicker, .rect = {0, 80, 20, 20}, .flags = kStop},
};
constexpr WindowDescription kHidden{.id = 0x52010400, .elements = kHiddenElements};

TEST(FocusOrder, HiddenParentTakesItsChildOutAndFirstStopGetsTheFocus)
{
    const std::vector<Identifier> expected = {0x16010404, 0x16010405};
    EXPECT_EQ(idsOf(tabOrder(kHidden)), expected);
    EXPECT_EQ(idOf(initialFocus(kHidden)), 0x16010404u);
}

// Parents that name each other, and one that the window lacks.
constexpr ControlDescription kBrokenElements[] = {
    own,
    {.id = 0x16010502, .kind = ControlKind::EditBox, .parent = 0x16010503, .flags = kStop},
    {.id = 0x16010503, .kind = ControlKind::Button, .parent = 0x16010502, .flags = kStop},
    {.id = 0x16010504, .kind = ControlKind::Button, .parent = 0x16010599, .flags = kStop},
    {.id = 0x16010505, .kind = ControlKind::Label, .flags = kVisible},
};
constexpr WindowDescription kBroken{.id = 0x52010500, .elements = kBrokenElements};

TEST(FocusOrder, WindowWithoutReachableTabStopsHasNoFocus)
{
    EXPECT_TRUE(tabOrder(kBroken).empty());
    EXPECT_EQ(initialFocus(kBroken), nullptr);
}

// Tab stops of no height and of less, each first on its line: a line that
// such a stop begins holds only the stops at its very top.
constexpr ControlDescription kFlatElements[] = {
    own,
    {.id = 0x16010602, .kind = ControlKind::Button, .rect = {10, 10, 20, 0}, .flags = kStop},
    {.id = 0x16010603, .kind = ControlKind::Button, .rect = {40, 10, 20, 20}, .flags = kStop},
    {.id = 0x16010604, .kind = ControlKind::Button, .rect = {0, 20, 20, -5}, .flags = kStop},
    {.id = 0x16010605, .kind = ControlKind::Button, .rect = {20, 40, 20, 20}, .flags = kStop},
    {.id = 0x16010606, .kind = ControlKind::Button, .rect = {0, 60, 20, -10}, .flags = kStop},
    {.id = 0x16010607, .kind = ControlKind::Button, .rect = {30, 60, 20, 10}, .flags = kStop},
};
constexpr WindowDescription kFlat{.id = 0x52010600, .elements = kFlatElements};

TEST(FocusOrder, StopsWithoutHeightEndTheirLineAtTheirTop)
{
    const std::vector<Identifier> expected = {0x16010602, 0x16010604, 0x16010603,
                                              0x16010605, 0x16010606, 0x16010607};
    EXPECT_EQ(idsOf(tabOrder(kFlat)), expected);
}

} // namespace
} // namespace qqam
