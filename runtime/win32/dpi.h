#pragma once

#include "runtime/core/dpi_scale.h"

#include <windows.h>

namespace qqam {

// Pixels laid out at 96 DPI, at a window's `dpi`.
inline int scaled(int pixels, UINT dpi) { return scaleToDpi(pixels, std::int32_t(dpi)); }

// The DPI a window is drawn at: its monitor's where Windows tells it
// (Windows 10 1607 and later), else the system's.
UINT dpiOfWindow(HWND window);

// The DPI of the monitor that holds most of `area` (Windows 8.1 and later),
// else the system's.
UINT dpiOfMonitorAt(const RECT& area);

// The outer rectangle around `client` at `dpi`, with the frame and caption
// metrics of that DPI where Windows gives them (Windows 10 1607 and later).
RECT outerAroundClient(RECT client, DWORD style, DWORD extendedStyle, UINT dpi);

// Sent to a top-level window of the runtime: lay the controls out at the DPI
// in wParam without drawing, or back at the window's own DPI for 0.
UINT layOutAtDpiMessage();

} // namespace qqam
