/*
 * Arranges a window's controls so that their stacking order follows the tab order, and answers the
 * messages that decide where the keyboard goes. When the window is deactivated the focused control
 * is noted, and on activation it gets the focus back. An empty result from handle means the
 * message still needs its usual treatment.
 */
#include "runtime/win32/keyboard_focus.h"

#include "runtime/core/focus_order.h"

#include <map>

namespace qqam {
namespace {

bool isPushButton(HWND control)
{
    const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Enter presses the push button that has the keyboard.
LRESULT defaultButton(HWND window)
{
    HWND focus = GetFocus();
    if (!focus || !IsChild(window, focus) || !isPushButton(focus))
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

} // namespace

KeyboardFocus::KeyboardFocus(const WindowDescription& description, const WindowControls& controls)
    : description_(description), controls_(controls)
{
}

HWND KeyboardFocus::handleOf(const ControlDescription& element) const
{
    const LiveControl* live = controls_.find(element.id);
    return live ? live->handle() : nullptr;
}

void KeyboardFocus::orderForTabbing() const
{
    std::map<HWND, HWND> lastInParent;
    for (const ControlDescription* stop : tabOrder(description_)) {
        HWND handle = handleOf(*stop);
        if (!handle)
            continue;
        // Stacking counts only among siblings, so each parent has its own chain: with A and B in
        // one parent and C in another, A goes on top, B right behind A, and C on top of its own.
        const auto [last, first] = lastInParent.try_emplace(GetParent(handle), HWND_TOP);
        SetWindowPos(handle, last->second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        last->second = handle;
    }
}

void KeyboardFocus::focusFirst() const
{
    const ControlDescription* first = initialFocus(description_);
    if (HWND focus = first ? handleOf(*first) : nullptr)
        SetFocus(focus);
}

std::optional<LRESULT> KeyboardFocus::handle(HWND window, UINT message, WPARAM wParam)
{
    switch (message) {
    case DM_GETDEFID:
        return defaultButton(window);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus_ = GetFocus();
        else if (lastFocus_ && IsChild(window, lastFocus_)) {
            // DefWindowProc would give the keyboard to the window itself on activation, so the
            // message is answered here.
            SetFocus(lastFocus_);
            return 0;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace qqam
