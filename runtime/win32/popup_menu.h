#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>

namespace qqam {

// Where a context menu was asked for: the screen point of WM_CONTEXTMENU,
// or, from the keyboard (menu key, Shift+F10), the middle of `source`.
POINT contextMenuPoint(LPARAM lParam, HWND source);

// Shows a menu of `items` at `at` over `owner` and waits for the
// choice: the chosen item's index, nothing when the menu was dismissed.
std::optional<std::size_t> choosePopupItem(HWND owner, POINT at, std::span<const std::wstring> items);

} // namespace qqam
