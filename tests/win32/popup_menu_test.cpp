/*
 * Drives real popup menus with prepared key presses and checks which item index comes back, and
 * checks the point at which a context menu opens for a mouse click and for the keyboard.
 */
#include "runtime/win32/popup_menu.h"
#include "support/menu_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qqam {
namespace {

class PopupMenu : public ::testing::Test {
protected:
    PopupMenu()
        : owner_(CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr))
    {
    }
    ~PopupMenu() override { DestroyWindow(owner_); }

    std::optional<std::size_t> chooseWith(std::vector<WPARAM> keys)
    {
        // The keys are arranged first, because the next call returns only after the menu has
        // closed.
        testing::pressKeysInNextMenu(owner_, std::move(keys));
        return choosePopupItem(owner_, {80, 80}, items_);
    }

    HWND owner_;
    const std::array<std::wstring, 3> items_{L"复制", L"复制 640 × 640", L"另存为…"};
};

TEST_F(PopupMenu, GivesTheIndexOfTheChosenItem)
{
    EXPECT_EQ(chooseWith({VK_DOWN, VK_RETURN}), 0u);
    EXPECT_EQ(chooseWith({VK_DOWN, VK_DOWN, VK_RETURN}), 1u);
    // With nothing highlighted yet, Up wraps to the last of the three items, index 2.
    EXPECT_EQ(chooseWith({VK_UP, VK_RETURN}), 2u);
}

TEST_F(PopupMenu, GivesNothingWhenDismissed)
{
    EXPECT_EQ(chooseWith({VK_ESCAPE}), std::nullopt);
}

TEST(ContextMenuPoint, IsTheClickOrTheMiddleOfTheSourceForTheKeyboard)
{
    HWND source = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 120, 40, 60, nullptr, nullptr,
                                  nullptr, nullptr);
    const POINT clicked = contextMenuPoint(MAKELPARAM(7, 9), source);
    EXPECT_EQ(clicked.x, 7);
    EXPECT_EQ(clicked.y, 9);
    // A position of -1 stands for the keyboard: the middle is 100 + 40 / 2 = 120 across and 120 +
    // 60 / 2 = 150 down.
    const POINT keyboard = contextMenuPoint(-1, source);
    EXPECT_EQ(keyboard.x, 120);
    EXPECT_EQ(keyboard.y, 150);
    DestroyWindow(source);
}

} // namespace
} // namespace qqam
