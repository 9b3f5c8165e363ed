#pragma once

#include "model/model.h"
#include "runtime/win32/kinds/live_control.h"

#include <optional>

namespace qqam {

// Where the keyboard goes in one window: from tab stop to tab stop in
// reading order, Enter to the push button that has the focus, and back to
// the control that had the focus when the window is active again.
class KeyboardFocus {
public:
    KeyboardFocus(const WindowDescription& description, const WindowControls& controls);

    // The keyboard moves through sibling windows in their stacking order.
    void orderForTabbing() const;
    // Where the user types first.
    void focusFirst() const;
    std::optional<LRESULT> handle(HWND window, UINT message, WPARAM wParam);

private:
    HWND handleOf(const ControlDescription& element) const;

    const WindowDescription& description_;
    const WindowControls& controls_;
    HWND lastFocus_ = nullptr;
};

} // namespace qqam
