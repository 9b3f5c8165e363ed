#include "runtime/win32/popup_menu.h"

#include <windowsx.h>

#include <memory>
#include <type_traits>

namespace qqam {
namespace {

struct MenuDeleter {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};

using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Command 0 means "dismissed" to TrackPopupMenu, so item i is command i + 1.
UINT commandOf(std::size_t index) { return UINT(index + 1); }

} // namespace

POINT contextMenuPoint(LPARAM lParam, HWND source)
{
    if (lParam != -1)
        return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT box{};
    GetClientRect(source, &box);
    POINT middle{box.right / 2, box.bottom / 2};
    ClientToScreen(source, &middle);
    return middle;
}

std::optional<std::size_t> choosePopupItem(HWND owner, POINT at, std::span<const std::wstring> items)
{
    const UniqueMenu menu(CreatePopupMenu());
    if (!menu)
        return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu.get(), MF_STRING, commandOf(i), items[i].c_str());
    // The owner must be the foreground window, or the menu stays open when the user clicks elsewhere.
    SetForegroundWindow(owner);
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY |
                       (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    const auto chosen = UINT(TrackPopupMenuEx(menu.get(), flags, at.x, at.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen == 0 || chosen > items.size())
        return std::nullopt;
    return chosen - 1;
}

} // namespace qqam
