/*
 * Creates windows of the program's own classes and ties each to a WindowProcedure object. The
 * object's address travels through the creation parameters into the window's user data, where the
 * shared procedure finds it for later messages. The object must therefore outlive its window.
 */
#include "runtime/win32/own_window.h"

#include <set>
#include <string>

namespace qqam {
namespace {

constexpr int kIconGroup = 129;

LRESULT CALLBACK ownWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* procedure = reinterpret_cast<WindowProcedure*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY have no object to go to.
    if (!procedure)
        return DefWindowProcW(window, message, wParam, lParam);
    // The link is cleared before the object sees its last message; the pointer already read still
    // delivers it.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return procedure->handle(window, message, wParam, lParam);
}

HICON programIcon(int size)
{
    return static_cast<HICON>(
        LoadImageW(programInstance(), MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON, size, size, LR_SHARED));
}

void registerOnce(const wchar_t* className)
{
    static std::set<std::wstring> registered;
    // A name counts as registered from its first use, so later windows of that class skip the
    // registration.
    if (!registered.insert(className).second)
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ownWindowProcedure;
    windowClass.hInstance = programInstance();
    windowClass.hIcon = programIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

} // namespace

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

HWND createOwnWindow(const wchar_t* className, OwnWindowStyle style, const wchar_t* title, RECT place, HWND parent,
                     int id, WindowProcedure& procedure)
{
    registerOnce(className);
    // Windows reads this argument as an identifier for a child window but as a menu handle
    // otherwise, so other windows pass null.
    const auto menuOrId = (style.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    return CreateWindowExW(style.extendedStyle, className, title, style.style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent, menuOrId, programInstance(),
                           &procedure);
}

} // namespace qqam
