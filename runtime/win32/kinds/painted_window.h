#pragma once

#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/live_control.h"
#include "runtime/win32/own_window.h"
#include "runtime/win32/painting.h"

#include <optional>

namespace qqam {

// A control of one of the runtime's own classes that paints itself whole:
// on screen and into a device context it is handed, over no background
// erased by the system, in the font the runtime hands it.
class PaintedWindow : public WindowProcedure {
public:
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) final
    {
        if (const auto answer = handleOwn(window, message, wParam, lParam))
            return *answer;
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paintArea;
            paint(window, BeginPaint(window, &paintArea));
            EndPaint(window, &paintArea);
            return 0;
        }
        case WM_PRINTCLIENT:
            paint(window, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_NCDESTROY:
            window_ = nullptr;
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

protected:
    ~PaintedWindow() = default;

    virtual void paint(HWND window, HDC dc) const = 0;
    // The kind's own answer to a message, before the common ones.
    virtual std::optional<LRESULT> handleOwn(HWND, UINT, WPARAM, LPARAM) { return std::nullopt; }

    HFONT font() const { return font_; }

    // Painted at once, as the system's static control paints a new text,
    // rather than at the next WM_PAINT: under Wine, BeginPaint's round trips
    // to the server cost more than the painting itself, at every keystroke.
    void repaintNow()
    {
        HDC dc = IsWindowVisible(window_) ? GetDC(window_) : nullptr;
        if (!dc) {
            InvalidateRect(window_, nullptr, FALSE);
            return;
        }
        paint(window_, dc);
        ReleaseDC(window_, dc);
        ValidateRect(window_, nullptr);
    }

    // The whole box in the background colour, or what lies beneath it for the default mark.
    static void paintBackground(HWND window, HDC dc, Colour background)
    {
        if (!isDescribed(background)) {
            paintParentBeneath(window, dc);
            return;
        }
        RECT box{};
        GetClientRect(window, &box);
        fillSolid(dc, box, background);
    }

    HWND window_ = nullptr;

private:
    HFONT font_ = nullptr;
};

} // namespace qqam
