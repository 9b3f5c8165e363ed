#pragma once

#include "runtime/core/dpi_scale.h"

#include <windows.h>

namespace qqam {

// Pixels laid out at 96 DPI, at a window's `dpi`.
inline int scaled(int pixels, UINT dpi) { return scaleToDpi(pixels, std::int32_t(dpi)); }

// The DPI the system says a window is drawn at: its monitor's where Windows
// tells it (Windows 10 1607 and later), else the system's. The runtime's
// windows know their own DPI and hand it to their controls.
UINT dpiOfWindow(HWND window);

// The DPI of the monitor that holds most of `area` (Windows 8.1 and later),
// else the system's.
UINT dpiOfMonitorAt(const RECT& area);

// The outer rectangle around `client` at `dpi`, with the frame and caption
// metrics of that DPI where Windows gives them (Windows 10 1607 and later).
RECT outerAroundClient(RECT client, DWORD style, DWORD extendedStyle, UINT dpi);

} // namespace qqam
