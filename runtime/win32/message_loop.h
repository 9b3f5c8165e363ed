#pragma once

#include "model/accessibility.h"

#include <windows.h>

#include <optional>

namespace qqam {

// Delivers messages until the quit message: Tab and the arrow keys move
// between a window's tab stops, Enter and Space press its buttons, the keys
// and drags of a window's preview go to that window first, and the shortcut
// keys reach the program's window as commands.
void deliverMessages();

// Ctrl+S in a window of the program becomes a command sent to that window;
// true when the message was one.
bool translateShortcut(MSG& message);

// The command that a WM_COMMAND from translateShortcut stands for.
std::optional<KeyCommand> shortcutCommand(WPARAM wParam, LPARAM lParam);

} // namespace qqam
