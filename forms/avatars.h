#pragma once

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "model/export_target.h"

namespace qqam {

// What each editor's save button saves, beside the descriptions it names.
inline constexpr ExportTarget kHeartAvatar{.window = 中国心窗口::window, .dialog = 中国心窗口::通用对话框1,
                                           .source = 中国心窗口::图片框1, .sourceKind = ControlKind::PictureBox,
                                           .dialogKind = DialogKind::Save};
inline constexpr ExportTarget kTextAvatar{.window = 纯文字窗口::window, .dialog = 纯文字窗口::通用对话框1,
                                          .source = 纯文字窗口::标签1, .sourceKind = ControlKind::Label,
                                          .dialogKind = std::nullopt};

// Both, for the runtime, which offers each preview's picture beyond its
// window as well.
Avatars programAvatars();

} // namespace qqam
