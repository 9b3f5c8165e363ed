/*
 * Feeds key messages by hand through the paths the message loop uses and checks what the windows
 * do with them. The shortcut suite holds Ctrl in the thread's keyboard state, passes an S key to
 * the shortcut translation and looks at the dialogs the fixture recorded. The focus suite tabs
 * through a window and compares snapshots of a control with and without the focus. Both depend on
 * the focus being set and the queue pumped before a key is made.
 */
#include "support/bitmap.h"
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/focus_order.h"
#include "runtime/win32/message_loop.h"

#include <array>
#include <string>

namespace qqam::testing {
namespace {

// Keys as the message loop meets them: the Ctrl key held in the thread's
// keyboard state while the key's message is translated.
class HeldControlKey {
public:
    HeldControlKey()
    {
        GetKeyboardState(saved_.data());
        auto held = saved_;
        // The high bit marks a key as down. The general and the left Ctrl key are both set, as
        // they would be for a real left Ctrl press.
        held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
        SetKeyboardState(held.data());
    }
    ~HeldControlKey() { SetKeyboardState(saved_.data()); }
    HeldControlKey(const HeldControlKey&) = delete;
    HeldControlKey& operator=(const HeldControlKey&) = delete;

private:
    // The complete state from before, put back by the destructor; a copy of the object would
    // restore it a second time, hence no copying.
    std::array<BYTE, 256> saved_{};
};

struct Shortcut {
    const char* name;
    Identifier window;
    Identifier focus;
    const wchar_t* dialogTitle; // none where the window saves nothing
};

void PrintTo(const Shortcut& shortcut, std::ostream* out) { *out << shortcut.name; }

class SaveShortcut : public Win32RuntimeTest, public ::testing::WithParamInterface<Shortcut> {};

TEST_P(SaveShortcut, CtrlSSavesAsTheSaveButtonDoesWhereverTheFocusIs)
{
    const Shortcut& shortcut = GetParam();
    SetForegroundWindow(load(shortcut.window).handle());
    const HWND focus = handleOf(shortcut.window, shortcut.focus);
    SetFocus(focus);
    pump();
    {
        // The inner block lets go of Ctrl before the pump below, so messages still queued are
        // handled with the former keyboard state.
        const HeldControlKey control;
        MSG key{.hwnd = focus, .message = WM_KEYDOWN, .wParam = 'S', .lParam = 0x001F0001};
        translateShortcut(key);
    }
    pump();
    // A null title marks a window without anything to save; there the shortcut must not open a
    // dialog.
    if (!shortcut.dialogTitle) {
        EXPECT_TRUE(dialogRequests.empty());
        return;
    }
    ASSERT_EQ(dialogRequests.size(), 1U);
    EXPECT_EQ(dialogRequests[0].title, shortcut.dialogTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SaveShortcut,
    ::testing::Values(Shortcut{"heart_from_the_edit_box", 中国心窗口::window, 中国心窗口::编辑框1,
                               L"我的中国心:禾木网友俱乐部出品"},
                      Shortcut{"text_from_a_colour_picker", 纯文字窗口::window, 纯文字窗口::颜色选择器2,
                               L"禾木作品:QQ头像文字制作"},
                      Shortcut{"start_window_saves_nothing", 启动窗口::window, 启动窗口::按钮1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class FocusCue : public Win32RuntimeTest, public ::testing::WithParamInterface<const WindowDescription*> {
protected:
    // Tab, as the message loop hands it to the window.
    void pressTab(HWND window)
    {
        MSG key{.hwnd = GetFocus(), .message = WM_KEYDOWN, .wParam = VK_TAB, .lParam = 0x000F0001};
        IsDialogMessageW(window, &key);
        pump();
    }
};

// Walks the size of the first bitmap and reads the second at the same places, so both must have
// equal dimensions.
int differingPixels(const Bitmap& one, const Bitmap& other)
{
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differing += one.pixel(x, y) == other.pixel(x, y) ? 0 : 1;
    return differing;
}

// Reached with Tab, each tab stop shows that it has the keyboard: a focus
// cue in its pixels, or for an edit box its caret.
TEST_P(FocusCue, EveryTabStopShowsTheFocusWhenTabbedTo)
{
    const WindowDescription& description = *GetParam();
    const HWND window = load(description.id).handle();
    SetForegroundWindow(window);
    pump();
    const auto stops = tabOrder(description);
    ASSERT_FALSE(stops.empty());
    // Starting on the last stop makes the first Tab wrap round to the first one, so even that stop
    // is reached with the keyboard and not by SetFocus.
    SetFocus(handleOf(description.id, stops.back()->id));
    pressTab(window);
    for (const ControlDescription* stop : stops) {
        const HWND control = handleOf(description.id, stop->id);
        ASSERT_EQ(GetFocus(), control) << stop->name;
        // The caret has to be read now, because the Tab below moves the focus on and takes the
        // caret with it.
        GUITHREADINFO thread{.cbSize = sizeof thread};
        GetGUIThreadInfo(GetCurrentThreadId(), &thread);
        const auto focused = Bitmap::parse(snapshotOf(description.id, stop->id));
        // One key press serves twice: it takes the focus from this stop for the second snapshot
        // and gives it to the stop that the next pass expects.
        pressTab(window);
        const auto unfocused = Bitmap::parse(snapshotOf(description.id, stop->id));
        ASSERT_TRUE(focused && unfocused) << stop->name;
        // A caret blinks, so a snapshot may miss it; its height in pixels is checked instead.
        if (thread.hwndCaret == control) {
            EXPECT_GT(thread.rcCaret.bottom - thread.rcCaret.top, 8) << stop->name << ": the caret is its cue";
            continue;
        }
        EXPECT_GT(differingPixels(*focused, *unfocused), 8) << stop->name << " shows no focus cue";
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, FocusCue,
                         ::testing::Values(&启动窗口::description, &中国心窗口::description, &纯文字窗口::description),
                         [](const auto& info) { return "window_" + std::to_string(info.index); });

} // namespace
} // namespace qqam::testing
