#pragma once

#include <windows.h>

namespace qqam {

// Paints what the parent shows beneath `window` into `dc`, at the window's
// place: what lets a control without a background of its own blend in.
void paintParentBeneath(HWND window, HDC dc);

// Paints `window`'s client area and every visible control on it, bottom to
// top, into `dc` at its origin, whatever covers it on screen.
void paintTree(HWND window, HDC dc);

} // namespace qqam
