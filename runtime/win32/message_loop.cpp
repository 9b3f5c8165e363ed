#include "runtime/win32/message_loop.h"

#include "runtime/win32/own_window.h"
#include "runtime/win32/preview_input.h"

#include <array>
#include <cwchar>

namespace qqam {
namespace {

bool isProgramWindow(HWND window)
{
    std::array<wchar_t, 32> className{};
    return GetClassNameW(window, className.data(), int(className.size())) &&
           std::wcscmp(className.data(), kProgramWindowClass) == 0;
}

} // namespace

void deliverMessages()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (top && isProgramWindow(top) &&
            (routePreviewInput(message, top) || IsDialogMessageW(top, &message)))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace qqam
