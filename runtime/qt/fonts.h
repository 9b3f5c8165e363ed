#pragma once

#include "model/model.h"

#include <QFont>
#include <optional>

namespace qqam {

// Maps the program's face names to faces that exist on this platform.
void installFontSubstitutions();

// The font of elements that describe none: the 12-pixel Song face that the
// windows were laid out for, the desktop's interface face where that lacks
// a character. It is set on the windows alone: the application font stays
// the desktop's, so that Qt's own dialogs and menus look like those of every
// other program, with the platform's fallback for Chinese.
QFont windowDefaultFont();

QFont toQFont(const LogFont& font);
// Applies a described font to a widget; an absent font keeps the default.
void applyFont(QWidget& widget, const std::optional<LogFont>& font);

} // namespace qqam
