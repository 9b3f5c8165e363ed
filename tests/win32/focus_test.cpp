/*
 * Runs the program's three windows live and compares the keyboard focus that Windows reports with
 * what the window descriptions predict. One suite takes a description and checks the opening focus
 * and the Tab order. The other takes an editor window with its edit box and checks where a typed
 * letter lands in the opening text. Tests that read the focus or type first bring the window to
 * the front and pump messages, so that activation is finished by then.
 */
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
    // Runs one step past the last stop, and the modulo brings that step back to the first: with 3
    // stops the expected indices are 1, 2, 0.
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        // Asks the dialog manager for the next stop instead of pressing Tab, so the walk does not
        // depend on the window having the focus.
        current = GetNextDlgTabItem(window.handle(), current, FALSE);
        const ControlDescription* expected = stops[i % stops.size()];
        EXPECT_EQ(current, handleOf(description.id, expected->id)) << "step " << i << ": " << expected->name;
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, KeyboardFocus,
                         ::testing::Values(&启动窗口::description, &中国心窗口::description, &纯文字窗口::description),
                         [](const auto& info) { return "window_" + std::to_string(info.index); });

struct Editor {
    const char* name;
    Identifier window;
    Identifier edit;
};

// Without this GoogleTest would print the raw bytes of the struct when a case fails.
void PrintTo(const Editor& editor, std::ostream* out) { *out << editor.name; }

class OpeningCaret : public Win32RuntimeTest, public ::testing::WithParamInterface<Editor> {
protected:
    // The edit box, once its window is open in front with the keyboard.
    HWND open()
    {
        SetForegroundWindow(load(GetParam().window).handle());
        pump();
        return handleOf(GetParam().window, GetParam().edit);
    }

    std::string typeA(HWND edit)
    {
        SendMessageW(edit, WM_CHAR, L'A', 1);
        pump();
        return textOf(GetParam().window, GetParam().edit, 8).value_or("");
    }
};

TEST_P(OpeningCaret, WhatIsTypedFirstReplacesTheOpeningText)
{
    const HWND edit = open();
    ASSERT_EQ(GetFocus(), edit);
    // Exactly "A" means the whole opening text was selected; a bare caret would have left the old
    // text beside the letter.
    EXPECT_EQ(typeA(edit), "A");
}

TEST_P(OpeningCaret, AClickAfterTheTextPutsTheCaretAtItsEnd)
{
    const HWND edit = open();
    const std::string opening = textOf(GetParam().window, GetParam().edit, 8).value_or("");
    // With an empty text the last check would expect just "A" and say nothing about the caret.
    ASSERT_FALSE(opening.empty());
    RECT box{};
    GetClientRect(edit, &box);
    const LPARAM nearRightEdge = MAKELPARAM(box.right - 3, box.bottom / 2);
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, nearRightEdge);
    SendMessageW(edit, WM_LBUTTONUP, 0, nearRightEdge);
    EXPECT_EQ(typeA(edit), opening + "A");
}

INSTANTIATE_TEST_SUITE_P(Editors, OpeningCaret,
                         ::testing::Values(Editor{"heart", 中国心窗口::window, 中国心窗口::编辑框1},
                                           Editor{"text", 纯文字窗口::window, 纯文字窗口::编辑框1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam::testing
