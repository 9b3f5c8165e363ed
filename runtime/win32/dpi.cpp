/*
 * Answers questions of scale with the per-monitor functions of newer Windows where they exist, and
 * with the system-wide ones where they don't. Each entry point is looked up once, at the first
 * call that needs it, and kept in a static.
 */
#include "runtime/win32/dpi.h"

#include "runtime/win32/gdi.h"
#include "runtime/win32/system_libraries.h"

namespace qqam {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// The effective DPI: the one that the user's scale setting gives.
constexpr int kEffectiveDpi = 0;

// An entry point of a newer Windows, or nothing on an older one.
template <typename Function>
Function entryPoint(const wchar_t* library, const char* name)
{
    // A library already in the process is used as it is; only a missing one is loaded.
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = loadSystemLibrary(library);
    const FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

UINT systemDpi()
{
    ScreenDc screen;
    return UINT(GetDeviceCaps(screen.get(), LOGPIXELSY));
}

} // namespace

UINT dpiOfWindow(HWND window)
{
    static const auto forWindow = entryPoint<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    // Zero stands for no function, no window or a handle that Windows rejects; all three lead to
    // the system's DPI.
    const UINT dpi = forWindow && window ? forWindow(window) : 0;
    return dpi ? dpi : systemDpi();
}

UINT dpiOfMonitorAt(const RECT& area)
{
    static const auto forMonitor = entryPoint<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    // The nearest monitor is taken, so an area lying off every screen still gets an answer.
    if (forMonitor && SUCCEEDED(forMonitor(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)))
        return y;
    return systemDpi();
}

RECT outerAroundClient(RECT client, DWORD style, DWORD extendedStyle, UINT dpi)
{
    static const auto adjustForDpi = entryPoint<AdjustForDpiFunction>(L"user32.dll", "AdjustWindowRectExForDpi");
    // Both functions grow the copied rectangle in place, without room for a menu. With a caption
    // and a client area at (0, 0), the top comes out negative. The older function knows nothing of
    // the DPI passed in.
    if (!adjustForDpi || !adjustForDpi(&client, style, FALSE, extendedStyle, dpi))
        AdjustWindowRectEx(&client, style, FALSE, extendedStyle);
    return client;
}

} // namespace qqam
