/*
 * Numbers the start window and its elements; no value here is used again in the two editors'
 * headers.
 */
#pragma once

#include "model/model.h"

namespace qqam::启动窗口 {

inline constexpr Identifier window = 0x5201001E;
inline constexpr Identifier own = 0x0601001D;
inline constexpr Identifier 标签1 = 0x16010022;
inline constexpr Identifier 按钮2 = 0x16010020;
inline constexpr Identifier 按钮1 = 0x1601001F;
inline constexpr Identifier 分组框1 = 0x16010023;

extern const WindowDescription description;

} // namespace qqam::启动窗口
