/*
 * Numbers the text editor's window and its elements, for the description, the handlers and the
 * export target to share.
 */
#pragma once

#include "model/model.h"

namespace qqam::纯文字窗口 {

inline constexpr Identifier window = 0x52010012;
// The window as an element among its controls; the start window's handler passes it along with
// window to load this editor.
inline constexpr Identifier own = 0x06010013;
inline constexpr Identifier 通用对话框1 = 0x16010014;
inline constexpr Identifier 按钮2 = 0x16010015;
inline constexpr Identifier 标签2 = 0x16010016;
inline constexpr Identifier 编辑框1 = 0x16010017;
inline constexpr Identifier 颜色选择器2 = 0x16010018;
inline constexpr Identifier 颜色选择器1 = 0x16010019;
inline constexpr Identifier 按钮1 = 0x1601001A;
inline constexpr Identifier 标签1 = 0x1601001B;
inline constexpr Identifier 分组框1 = 0x1601001C;

extern const WindowDescription description;

} // namespace qqam::纯文字窗口
