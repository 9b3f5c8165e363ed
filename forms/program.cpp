#include "forms/program.h"

#include "forms/start_window.h"

namespace qqam {

Program programWindows()
{
    static constexpr const WindowDescription* kWindows[] = {&启动窗口::description};
    return kWindows;
}

} // namespace qqam
