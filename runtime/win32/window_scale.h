#pragma once

#include "model/export_target.h"
#include "model/model.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/kinds/live_control.h"

#include <optional>

namespace qqam {

// A fixed frame: nothing to maximise or resize.
inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD kWindowExtendedStyle = WS_EX_CONTROLPARENT;

// One window's scale: the described rectangles and fonts at the one DPI the
// window is drawn at, its monitor's, which follows the window onto a monitor
// of another scale. Each control is handed the DPI it is laid out at, which
// its painting follows.
class WindowScale {
public:
    WindowScale(const WindowDescription& description, FontStore& fonts, Avatars avatars);

    UINT dpi() const { return dpi_; }
    // The described client area at the window's DPI with this system's frame
    // and caption around it, at the described place.
    RECT outerRect() const { return outerRectAt(dpi_); }
    RECT placeOf(const ControlDescription& element) const;
    HFONT windowFont() const { return fonts_.font(std::nullopt, dpi_); }
    // A newly built control's font and DPI.
    void scale(LiveControl& control, const ControlDescription& element) const;

    // Answers the messages that move the window to another DPI.
    std::optional<LRESULT> handle(HWND window, const WindowControls& controls, UINT message, WPARAM wParam,
                                  LPARAM lParam);
    // The control's snapshot with its window laid out at `dpi` meanwhile,
    // quietly: at the layout's DPI the avatar is the same at every scale, at
    // a higher one it is drawn anew larger.
    std::optional<ByteString> snapshotAt(HWND window, const WindowControls& controls, LiveControl& control,
                                         UINT dpi) const;

private:
    RECT outerRectAt(UINT dpi) const;
    HFONT fontAt(const ControlDescription& element, UINT dpi) const;
    // Every control at its described place and font at `dpi`; drawn on
    // screen, or quietly for a snapshot.
    void layOut(const WindowControls& controls, UINT dpi, bool drawn) const;
    void moveToNewDpi(HWND window, const WindowControls& controls, UINT dpi, const RECT& suggested);

    const WindowDescription& description_;
    FontStore& fonts_;
    Avatars avatars_;
    UINT dpi_;
};

} // namespace qqam
