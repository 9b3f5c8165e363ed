#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace qqam::testing {

// Hands `keys` to the menu loop that `window`'s thread enters next, once the
// menu is open: a timer posts them, and the menu's own loop takes them.
inline void pressKeysInNextMenu(HWND window, std::vector<WPARAM> keys)
{
    static std::vector<WPARAM> pending;
    pending = std::move(keys);
    SetTimer(window, 1, 50, [](HWND owner, UINT, UINT_PTR timer, DWORD) {
        KillTimer(owner, timer);
        for (const WPARAM key : pending)
            PostMessageW(owner, WM_KEYDOWN, key, 0);
    });
}

} // namespace qqam::testing
