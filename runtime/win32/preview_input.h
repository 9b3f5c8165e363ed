#pragma once

#include "runtime/core/preview_menu.h"

#include <windows.h>

namespace qqam {

// Sent to a program window: a key went down in it (wParam: the virtual key);
// nonzero where the window used it.
UINT previewKeyMessage();
// Sent to a program window: the pointer pressed on the control wParam moved
// far enough to drag; nonzero where a drag ran.
UINT dragStartMessage();

// The key with the modifiers held now, as the runtime core names it.
KeyChord chordOf(WPARAM virtualKey);

// For the message loop, before a message is dispatched: hands keys and
// drags to the program window they happened in; true where the window used
// the message, which then goes no further.
bool routePreviewInput(const MSG& message, HWND programWindow);

} // namespace qqam
