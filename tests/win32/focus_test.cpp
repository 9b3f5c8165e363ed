#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/focus_order.h"

namespace qqam::testing {
namespace {

class KeyboardFocus : public Win32RuntimeTest, public ::testing::WithParamInterface<const WindowDescription*> {};

TEST_P(KeyboardFocus, OpensAtTheInitialFocus)
{
    const WindowDescription& description = *GetParam();
    const LiveWindow& window = load(description.id);
    SetForegroundWindow(window.handle());
    pump();
    const ControlDescription* first = initialFocus(description);
    ASSERT_TRUE(first);
    EXPECT_EQ(GetFocus(), handleOf(description.id, first->id)) << first->name;
}

TEST_P(KeyboardFocus, TabVisitsTheTabStopsInTabOrderAndWrapsAround)
{
    const WindowDescription& description = *GetParam();
    const LiveWindow& window = load(description.id);
    const auto stops = tabOrder(description);
    ASSERT_FALSE(stops.empty());
    HWND current = handleOf(description.id, stops.front()->id);
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        current = GetNextDlgTabItem(window.handle(), current, FALSE);
        const ControlDescription* expected = stops[i % stops.size()];
        EXPECT_EQ(current, handleOf(description.id, expected->id)) << "step " << i << ": " << expected->name;
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, KeyboardFocus,
                         ::testing::Values(&启动窗口::description, &中国心窗口::description, &纯文字窗口::description),
                         [](const auto& info) { return "window_" + std::to_string(info.index); });

} // namespace
} // namespace qqam::testing
