/*
 * Gathers the three window descriptions in one static table, whose entries point at the constants
 * and copy nothing.
 */
#include "forms/program.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"

namespace qqam {

Program programWindows()
{
    static constexpr const WindowDescription* kWindows[] = {&启动窗口::description, &中国心窗口::description,
                                                                   &纯文字窗口::description};
    return kWindows;
}

} // namespace qqam
