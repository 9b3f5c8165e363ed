/*
 * Runs the program's message loop and turns Ctrl+S into a WM_COMMAND for the program window
 * holding the focus. Each message is offered to the shortcut table, then to the preview, then to
 * dialog keyboard handling, and is dispatched only if none takes it.
 */
#include "runtime/win32/message_loop.h"

#include "runtime/win32/own_window.h"
#include "runtime/win32/preview_input.h"

#include <array>
#include <cwchar>

namespace qqam {
namespace {

// Clear of the controls' identifiers, which start at 1000, and of IDOK and IDCANCEL.
constexpr WORD kSaveCommand = 900;

HACCEL shortcuts()
{
    static const HACCEL table = [] {
        ACCEL save{.fVirt = FVIRTKEY | FCONTROL, .key = 'S', .cmd = kSaveCommand};
        return CreateAcceleratorTableW(&save, 1);
    }();
    return table;
}

bool isProgramWindow(HWND window)
{
    std::array<wchar_t, 32> className{};
    return GetClassNameW(window, className.data(), int(className.size())) &&
           std::wcscmp(className.data(), kProgramWindowClass) == 0;
}

HWND programWindowOf(const MSG& message)
{
    HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    return top && isProgramWindow(top) ? top : nullptr;
}

} // namespace

bool translateShortcut(MSG& message)
{
    HWND top = programWindowOf(message);
    return top && TranslateAcceleratorW(top, shortcuts(), &message);
}

std::optional<KeyCommand> shortcutCommand(WPARAM wParam, LPARAM lParam)
{
    // An accelerator's command has 1 in the high word and no window in lParam, whereas a control's
    // notification carries its window there.
    const bool fromAccelerator = HIWORD(wParam) == 1 && lParam == 0;
    return fromAccelerator && LOWORD(wParam) == kSaveCommand ? std::optional(KeyCommand::Save) : std::nullopt;
}

void deliverMessages()
{
    MSG message;
    // Stops at the quit message, which returns 0, and also on an error, which returns -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (translateShortcut(message))
            continue;
        HWND top = programWindowOf(message);
        if (top && (routePreviewInput(message, top) || IsDialogMessageW(top, &message)))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace qqam
