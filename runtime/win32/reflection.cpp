#include "runtime/win32/reflection.h"

#include <unordered_map>

namespace qqam {
namespace {

// Kept in the process rather than in window properties or comctl32's
// subclass records: under Wine each property look-up is a round trip to the
// server, and a keystroke brings the editor several notifications.
std::unordered_map<HWND, LiveControl*>& attachedControls()
{
    static std::unordered_map<HWND, LiveControl*> controls;
    return controls;
}

std::unordered_map<HWND, WNDPROC>& containerProcedures()
{
    static std::unordered_map<HWND, WNDPROC> procedures;
    return procedures;
}

HWND notifyingChild(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    default:
        return nullptr;
    }
}

// A container's children are gone by the time it is: so are their entries.
void forgetContainer(HWND container)
{
    std::erase_if(attachedControls(), [](const auto& entry) { return !IsWindow(entry.first); });
    containerProcedures().erase(container);
}

LRESULT CALLBACK reflectingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HWND child = notifyingChild(message, wParam, lParam))
        if (LiveControl* control = attachedControl(child))
            if (const auto result = control->notified(message, wParam, lParam))
                return *result;
    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY)
        attachedControls().erase(reinterpret_cast<HWND>(lParam));
    const WNDPROC previous = containerProcedures().at(window);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        forgetContainer(window);
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace

void attachControl(HWND window, LiveControl& control) { attachedControls()[window] = &control; }

LiveControl* attachedControl(HWND window)
{
    const auto found = attachedControls().find(window);
    return found == attachedControls().end() ? nullptr : found->second;
}

void reflectNotifications(HWND container)
{
    if (containerProcedures().contains(container))
        return;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(container, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(reflectingProcedure)));
    containerProcedures().emplace(container, previous);
}

} // namespace qqam
