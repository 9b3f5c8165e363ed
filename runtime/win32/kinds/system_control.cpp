/*
 * Creates a control of a given window class at its site, adding the kind's style to the site's.
 * The edges become width and height, and the identifier travels as the menu argument.
 */
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/own_window.h"

namespace qqam {

HWND createSystemControl(const wchar_t* className, const wchar_t* text, DWORD kindStyle, DWORD extendedStyle,
                         const ControlSite& site)
{
    return CreateWindowExW(extendedStyle, className, text, site.style | kindStyle, site.place.left, site.place.top,
                           site.place.right - site.place.left, site.place.bottom - site.place.top, site.parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(site.id)), programInstance(), nullptr);
}

} // namespace qqam
