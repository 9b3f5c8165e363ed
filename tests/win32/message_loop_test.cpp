/*
 * Opens the program's windows through their real click handlers, posts or sends messages to them
 * and checks how the message loop, the window placement and the program's exit behave. Closing the
 * start window must end the loop and take the editors with it, while closing an editor must not.
 * The exit tests run in processes of their own.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "forms/bound_handlers.h"

namespace qqam::testing {
namespace {

using MessageLoop = Win32RuntimeTest;

TEST_F(MessageLoop, EndsWhenTheStartWindowClosesAndClosesTheOthers)
{
    const LiveWindow& start = load(启动窗口::window);
    OnStartHeartClicked();
    OnStartTextClicked();
    const LiveWindow* heart = runtime.liveWindow(中国心窗口::window);
    ASSERT_TRUE(heart);
    // The bare handle is kept because the window is expected to be gone when it is checked after
    // the loop.
    HWND heartWindow = heart->handle();
    // Posted, not sent: the close waits in the queue until the loop runs and picks it up.
    PostMessageW(start.handle(), WM_CLOSE, 0, 0);
    runtime.runMessageLoop();
    EXPECT_FALSE(IsWindow(heartWindow));
    EXPECT_FALSE(runtime.liveWindow(纯文字窗口::window));
}

TEST_F(MessageLoop, ClosingAnEditorLeavesTheLoopRunning)
{
    const LiveWindow& start = load(启动窗口::window);
    OnStartHeartClicked();
    PostMessageW(runtime.liveWindow(中国心窗口::window)->handle(), WM_CLOSE, 0, 0);
    // The loop must still be running to see the start window's close.
    PostMessageW(start.handle(), WM_CLOSE, 0, 0);
    runtime.runMessageLoop();
    EXPECT_FALSE(runtime.liveWindow(启动窗口::window));
}

TEST_F(MessageLoop, EditorsOpenBesideTheWindowsAlreadyOpen)
{
    const LiveWindow& start = load(启动窗口::window);
    OnStartHeartClicked();
    OnStartTextClicked();
    RECT places[3]{};
    GetWindowRect(start.handle(), &places[0]);
    GetWindowRect(runtime.liveWindow(中国心窗口::window)->handle(), &places[1]);
    GetWindowRect(runtime.liveWindow(纯文字窗口::window)->handle(), &places[2]);
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            RECT common{};
            // Rectangles that merely share an edge have no common area, so windows placed edge to
            // edge pass.
            EXPECT_FALSE(IntersectRect(&common, &places[a], &places[b])) << a << " and " << b << " overlap";
        }
}

// What the loop does with a key for one of the program's windows.
void pressKey(HWND window, HWND focus, WPARAM key)
{
    // Gives the dialog manager the first chance at both halves of the key press and dispatches
    // what it declines. The release matters because a button acts on Space when the key comes up.
    SetFocus(focus);
    MSG message{.hwnd = focus, .message = WM_KEYDOWN, .wParam = key};
    if (!IsDialogMessageW(window, &message))
        DispatchMessageW(&message);
    message.message = WM_KEYUP;
    if (!IsDialogMessageW(window, &message))
        DispatchMessageW(&message);
    pumpMessages();
}

TEST_F(MessageLoop, EnterAndSpacePressTheButtonThatHasTheKeyboard)
{
    const LiveWindow& heart = load(中国心窗口::window);
    HWND save = handleOf(中国心窗口::window, 中国心窗口::按钮1);
    pressKey(heart.handle(), save, VK_RETURN);
    EXPECT_EQ(dialogRequests.size(), 1u) << "Enter saves";
    pressKey(heart.handle(), save, VK_SPACE);
    EXPECT_EQ(dialogRequests.size(), 2u) << "Space saves";
    pressKey(heart.handle(), handleOf(中国心窗口::window, 中国心窗口::编辑框1), VK_RETURN);
    // The count stays at the 2 reached above, so Enter did not fall through to the save button.
    EXPECT_EQ(dialogRequests.size(), 2u) << "Enter in the edit box presses nothing";
}

TEST(ExitProgram, EndsTheProcessWithTheGivenCode)
{
    // The block runs in a child process, so ending it leaves the test program alive; the runtime
    // is therefore built inside the block.
    EXPECT_EXIT(
        {
            Win32Runtime runtime(programWindows());
            runtime.loadWindow(启动窗口::window);
            runtime.exitProgram(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT({ Win32Runtime(programWindows()).exitProgram(3); }, ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace qqam::testing
