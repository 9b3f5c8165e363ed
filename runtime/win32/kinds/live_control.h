#pragma once

#include "runtime/core/built_controls.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/runtime_window.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace qqam {

// A control on the Windows API: the runtime's control with its window.
class LiveControl : public RuntimeControl {
public:
    // The control's window, or nothing for a component.
    virtual HWND handle() const = 0;
    // Runs the control as a dialog over `owner`, opening in the folder that
    // `folders` propose; false where it is none or was cancelled.
    virtual bool runDialog(HWND /*owner*/, const SaveFolders& /*folders*/) { return false; }
    // A notification the control sent its parent (WM_COMMAND, WM_CTLCOLOR…,
    // WM_DRAWITEM), handed back to it; nothing leaves it to the parent.
    virtual std::optional<LRESULT> notified(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
    {
        return std::nullopt;
    }

    Integer nativeHandle() override { return Integer(reinterpret_cast<INT_PTR>(handle())); }
    // The control's window as drawn now; its window lays it out at the
    // layout's DPI first where the picture must not follow the screen.
    std::optional<ByteString> snapshot() override;

    // Handed by the window that lays the control out: its painting follows it.
    void setDpi(UINT dpi) { dpi_ = dpi; }
    UINT dpi() const { return dpi_; }

private:
    UINT dpi_ = kLayoutDpi;
};

// A window's controls, which the window owns.
using WindowControls = BuiltControls<std::unique_ptr<LiveControl>>;

// Raises one of the control's events by number.
using RaiseEvent = std::function<void(int event)>;

// A described colour, or the system colour `fallback` for the default mark.
inline COLORREF colourOr(Colour colour, int fallback)
{
    return (colour & kDefaultColour) ? GetSysColor(fallback) : COLORREF(colour);
}

inline bool isDescribed(Colour colour) { return (colour & kDefaultColour) == 0; }

} // namespace qqam
