#include "runtime/win32/reflection.h"

#include <commctrl.h>

namespace qqam {
namespace {

constexpr wchar_t kControlProperty[] = L"qqam.control";
constexpr UINT_PTR kReflectionSubclass = 1;

HWND notifyingChild(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM:
        return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    default:
        return nullptr;
    }
}

LRESULT CALLBACK reflectingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (HWND child = notifyingChild(message, wParam, lParam))
        if (LiveControl* control = attachedControl(child))
            if (const auto result = control->notified(message, wParam, lParam))
                return *result;
    // A window's properties are its owner's to remove before it goes.
    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY)
        RemovePropW(reinterpret_cast<HWND>(lParam), kControlProperty);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, reflectingProcedure, kReflectionSubclass);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void attachControl(HWND window, LiveControl& control) { SetPropW(window, kControlProperty, &control); }

LiveControl* attachedControl(HWND window)
{
    return window ? static_cast<LiveControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void reflectNotifications(HWND container)
{
    SetWindowSubclass(container, reflectingProcedure, kReflectionSubclass, 0);
}

} // namespace qqam
