/*
 * Starts the runtime with the program's tables, opens the start window and serves events until the
 * loop ends.
 */
#include "forms/accessible_texts.h"
#include "forms/avatars.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "runtime/core/platform.h"

int main(int, char**)
{
    using namespace qqam;
    // Held in a variable so that whatever it owns lives through the message loop.
    const auto runtime = startPlatformRuntime(programWindows(), accessibleTexts(), programAvatars());
    LoadWindow(启动窗口::window);
    RunMessageLoop();
    ExitProgram(0);
}
