#include "forms/accessible_texts.h"

#include "forms/heart_window.h"
#include "forms/start_window.h"
#include "forms/text_window.h"

namespace qqam {
namespace {

constexpr Text kAvatarText = "\xCD\xB7\xCF\xF1\xCE\xC4\xD7\xD6";    // 头像文字
constexpr Text kTextColour = "\xCE\xC4\xD7\xD6\xD1\xD5\xC9\xAB";    // 文字颜色
constexpr Text kBackColour = "\xB1\xB3\xBE\xB0\xD1\xD5\xC9\xAB";    // 背景颜色
constexpr Text kAvatarPreview = "\xCD\xB7\xCF\xF1\xD4\xA4\xC0\xC0"; // 头像预览

// Elements in the order a reader meets them; the save buttons keep their
// captions and only gain the save key, and a control with a label beside it
// is named by the label.
constexpr AccessibleText kTexts[] = {
    {.window = 启动窗口::window, .element = 启动窗口::分组框1, .name = "\xD6\xC6\xD7\xF7\xCD\xB7\xCF\xF1"}, // 制作头像

    {.window = 中国心窗口::window, .element = 中国心窗口::分组框2,
     .name = "\xD6\xD0\xB9\xFA\xD0\xC4\xCD\xB7\xCF\xF1"}, // 中国心头像
    {.window = 中国心窗口::window, .element = 中国心窗口::颜色选择器1, .name = kTextColour},
    {.window = 中国心窗口::window, .element = 中国心窗口::编辑框1, .name = kAvatarText},
    {.window = 中国心窗口::window, .element = 中国心窗口::图片框1, .name = kAvatarPreview,
     .description = "\xBA\xEC\xD0\xC4\xC9\xCF\xD3\xD0\xCE\xE5\xBF\xC5\xBB\xC6\xD0\xC7"}, // 红心上有五颗黄星
    {.window = 中国心窗口::window, .element = 中国心窗口::按钮1, .command = KeyCommand::Save},

    {.window = 纯文字窗口::window, .element = 纯文字窗口::分组框1,
     .name = "\xB4\xBF\xCE\xC4\xD7\xD6\xCD\xB7\xCF\xF1"}, // 纯文字头像
    {.window = 纯文字窗口::window, .element = 纯文字窗口::颜色选择器1, .name = kBackColour},
    {.window = 纯文字窗口::window, .element = 纯文字窗口::颜色选择器2, .name = kTextColour},
    {.window = 纯文字窗口::window, .element = 纯文字窗口::标签1, .name = kAvatarPreview,
     .role = AccessibleRole::Graphic},
    {.window = 纯文字窗口::window, .element = 纯文字窗口::按钮1, .command = KeyCommand::Save},
};

} // namespace

AccessibleTexts accessibleTexts() { return kTexts; }

} // namespace qqam
