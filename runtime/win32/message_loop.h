#pragma once

namespace qqam {

// Delivers messages until the quit message: Tab and the arrow keys move
// between a window's tab stops, Enter and Space press its buttons.
void deliverMessages();

} // namespace qqam
