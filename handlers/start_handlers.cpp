/*
 * Answers the start window's events: each button loads one editor, named by its window, its own
 * element and that element's kind.
 */
#include "forms/bound_handlers.h"

#include "forms/heart_window.h"
#include "forms/text_window.h"
#include "runtime/core/services.h"

namespace qqam {

void OnStartWindowCreated() { EnableXpStyle(kXpStyle); }

void OnStartHeartClicked() { LoadWindow({中国心窗口::window, 中国心窗口::own, ControlKind::WindowElement}); }

void OnStartTextClicked() { LoadWindow({纯文字窗口::window, 纯文字窗口::own, ControlKind::WindowElement}); }

} // namespace qqam
