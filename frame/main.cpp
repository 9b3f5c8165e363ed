#include "forms/program.h"
#include "forms/start_window.h"
#include "runtime/qt_runtime.h"

int main(int, char**)
{
    using namespace qqam;
    QtRuntime runtime(programWindows());
    LoadWindow(启动窗口::window);
    RunMessageLoop();
    ExitProgram(0);
}
