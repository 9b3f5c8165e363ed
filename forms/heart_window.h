/*
 * Numbers the heart editor's window, its own element and its controls, for the description, the
 * handlers and the export target to share.
 */
#pragma once

#include "model/model.h"

namespace qqam::中国心窗口 {

// Names such as window and 按钮1 recur in the other windows' namespaces with other values, so a
// using directive for two of them would make the names ambiguous.
inline constexpr Identifier window = 0x52010001;
inline constexpr Identifier own = 0x06010000;
inline constexpr Identifier 按钮2 = 0x1601000E;
inline constexpr Identifier 通用对话框1 = 0x1601000C;
inline constexpr Identifier 颜色选择器1 = 0x1601000A;
inline constexpr Identifier 编辑框1 = 0x16010008;
inline constexpr Identifier 按钮1 = 0x16010004;
inline constexpr Identifier 透明标签1 = 0x16010003;
inline constexpr Identifier 图片框1 = 0x16010002;
inline constexpr Identifier 分组框1 = 0x1601000D;
inline constexpr Identifier 分组框2 = 0x1601000F;

extern const WindowDescription description;

} // namespace qqam::中国心窗口
