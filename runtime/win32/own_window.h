#pragma once

#include <windows.h>

// Windows of the classes this runtime registers: each hands its messages to
// the object that made it.
namespace qqam {

class WindowProcedure {
public:
    virtual LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~WindowProcedure() = default;
};

// The class of the program's top-level windows.
inline constexpr wchar_t kProgramWindowClass[] = L"QqamWindow";

struct OwnWindowStyle {
    DWORD style = 0;
    DWORD extendedStyle = 0;
};

// The class is registered at its first use, with the program's icon.
HWND createOwnWindow(const wchar_t* className, OwnWindowStyle style, const wchar_t* title, RECT place, HWND parent,
                     int id, WindowProcedure& procedure);

HINSTANCE programInstance();

} // namespace qqam
