#pragma once

#include "forms/heart_window.h"
#include "model/model.h"
#include "forms/text_window.h"

namespace qqam {

// Each editor's preview: the label that shows the caption, and the control
// whose snapshot the save button saves.
struct Preview {
    Identifier window;
    Identifier label;
    Identifier picture;
};

inline constexpr Preview kPreviews[] = {
    {纯文字窗口::window, 纯文字窗口::标签1, 纯文字窗口::标签1},
    {中国心窗口::window, 中国心窗口::透明标签1, 中国心窗口::图片框1},
};

} // namespace qqam
