// The reference under Wine: Win32's least, a window with one label.
#include <windows.h>

namespace {

// Closing the window reaches DefWindowProcW, which destroys it; WM_DESTROY then posts the quit
// message that ends the loop in wWinMain. Without that the process would outlive its window.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // A class brush given as a system colour must be the colour's index plus one, which keeps
    // index zero apart from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"bare window";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"bare window", L"bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 253, 143, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"A bare Win32 window", WS_CHILD | WS_VISIBLE, 20, 40, 200, 20, window,
                    nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so testing for more than zero stops on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
