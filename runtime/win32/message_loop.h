#pragma once

namespace qqam {

// Delivers messages until the quit message: Tab and the arrow keys move
// between a window's tab stops, Enter and Space press its buttons; the keys
// and drags of a window's preview go to that window first.
void deliverMessages();

} // namespace qqam
