/*
 * Picks keys and drags out of the message loop and offers them to the program window with
 * SendMessageW, whose nonzero answer stops the message. The mouse is tried before the keyboard.
 * Both routes keep their state in function statics, so one pending press and one used key are
 * remembered at a time, whichever window they belong to.
 */
#include "runtime/win32/preview_input.h"

#include <cstdlib>
#include <utility>

namespace qqam {
namespace {

// The high bit tells that the key is down; the low bit is only its toggle state.
bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

Key keyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_APPS: return Key::Menu;
    case VK_F10: return Key::F10;
    case 'C': return Key::C;
    default: return Key::Other;
    }
}

// Where the left button went down, until it comes up or a drag starts.
struct Press {
    HWND window = nullptr;
    POINT at{};
};

bool farEnough(POINT from, POINT to)
{
    return std::abs(to.x - from.x) >= GetSystemMetrics(SM_CXDRAG) ||
           std::abs(to.y - from.y) >= GetSystemMetrics(SM_CYDRAG);
}

bool routeMouse(const MSG& message, HWND programWindow)
{
    static Press press;
    switch (message.message) {
    case WM_LBUTTONDOWN:
        // The point is in screen coordinates, so it stays comparable when a later move goes to
        // another window.
        press = {message.hwnd, message.pt};
        return false;
    case WM_MOUSEMOVE: {
        // The button state is checked as well, so a press whose release never came through here
        // cannot start a drag later.
        if (!press.window || !(message.wParam & MK_LBUTTON) || !farEnough(press.at, message.pt))
            return false;
        // Cleared before sending, so one press starts at most one drag even if the handler pumps
        // messages that come back here.
        HWND pressed = std::exchange(press.window, nullptr);
        return SendMessageW(programWindow, dragStartMessage(), reinterpret_cast<WPARAM>(pressed), 0) != 0;
    }
    case WM_LBUTTONUP:
        press.window = nullptr;
        return false;
    default:
        return false;
    }
}

// A key the window used comes up again without meaning anything.
bool routeKey(const MSG& message, HWND programWindow)
{
    static WPARAM used = 0;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Keys without a name of their own stop here and cost the program window no message.
        if (keyOf(message.wParam) == Key::Other ||
            SendMessageW(programWindow, previewKeyMessage(), message.wParam, 0) == 0)
            return false;
        used = message.wParam;
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (message.wParam != used)
            return false;
        used = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

UINT previewKeyMessage()
{
    static const UINT message = RegisterWindowMessageW(L"QqamPreviewKey");
    return message;
}

UINT dragStartMessage()
{
    static const UINT message = RegisterWindowMessageW(L"QqamDragStart");
    return message;
}

KeyChord chordOf(WPARAM virtualKey)
{
    return {.key = keyOf(virtualKey), .shift = held(VK_SHIFT), .control = held(VK_CONTROL), .alt = held(VK_MENU)};
}

bool routePreviewInput(const MSG& message, HWND programWindow)
{
    return routeMouse(message, programWindow) || routeKey(message, programWindow);
}

} // namespace qqam
