/*
 * Shows one colour in a painted combo-box face and lets the user change it. A click or an opening
 * key runs the drop-down of standard colours, from which the system's colour dialog can be
 * reached, and both end in choose, which stores the colour, repaints and raises the event. The
 * program changes the same colour_ through write, which raises nothing.
 */
#include "runtime/core/colour_grid.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/standard_colours.h"
#include "runtime/win32/accessible.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/kinds/colour_drop_down.h"
#include "runtime/win32/kinds/painted_window.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qqam {
namespace {

constexpr wchar_t kPickerClass[] = L"QqamColourPicker";
// At 96 DPI, the room for the drop-down arrow.
constexpr int kArrowWidth = 16;

// The colour's place among the standard colours, or the first place.
int standardIndexOf(Colour colour)
{
    const auto found =
        std::ranges::find_if(kStandardColours, [colour](std::uint32_t rgb) { return fromRgb(rgb) == colour; });
    return found == kStandardColours.end() ? 0 : int(found - kStandardColours.begin());
}

// A combo-box face: the colour in the field, the drop-down arrow beside it.
// Its drop-down is the standard colours' grid, with "其他颜色…" in the
// picker's own face, which has the glyphs.
class ColourPicker final : public LiveControl, public PaintedWindow {
public:
    // A colour that isDescribed turns down is replaced by 0, which paints as black.
    ColourPicker(const ColourPickerFields& fields, const ControlSite& site, RaiseEvent raise)
        : colour_(isDescribed(fields.colour) ? fields.colour : 0), raise_(std::move(raise))
    {
        window_ = createOwnWindow(kPickerClass, {.style = site.style}, L"", site.place, site.parent, site.id, *this);
    }

    HWND handle() const override { return window_; }

    std::optional<Value> read(int number) const override
    {
        return number == kColourPickerColour ? std::optional<Value>(Integer(colour_)) : std::nullopt;
    }

    void write(int number, const Value& value) override
    {
        // Another property number, a value that gives no integer and a colour that is not
        // described all leave the picker as it was.
        const auto colour = number == kColourPickerColour ? asInteger(value) : std::nullopt;
        if (!colour || !isDescribed(Colour(*colour)))
            return;
        colour_ = Colour(*colour);
        InvalidateRect(window_, nullptr, FALSE);
        reportValueChange(window_);
    }

private:
    std::optional<LRESULT> handleOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // The focus rectangle is part of the painting, so gaining and losing the focus both
        // repaint.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            break;
        case WM_LBUTTONDOWN:
            // The popup does not take the focus itself, so the picker takes it before opening one.
            SetFocus(window);
            offerColours();
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (!opensDropDown(message, wParam))
                break;
            offerColours();
            return 0;
        case WM_GETDLGCODE:
            // In a dialog the arrows would move the focus and Enter would press the default
            // button. Enter is claimed only while it is the message in question, so Tab and Escape
            // stay with the dialog.
            return DLGC_WANTARROWS | (wantsReturn(lParam) ? DLGC_WANTMESSAGE : 0);
        }
        return std::nullopt;
    }

    // Space, Enter, F4 or Alt+Down, as for a combo box.
    static bool opensDropDown(UINT message, WPARAM key)
    {
        // With Alt held only Down counts, so Alt+F4 and Alt+Space are not taken for F4 and Space.
        if (message == WM_SYSKEYDOWN)
            return key == VK_DOWN;
        return key == VK_SPACE || key == VK_RETURN || key == VK_F4;
    }

    static bool wantsReturn(LPARAM lParam)
    {
        // The pointer is null when the question comes without a particular message.
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
    }

    void paint(HWND window, HDC dc) const override
    {
        RECT face{};
        GetClientRect(window, &face);
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
        // On a face of 100 by 24 at 96 DPI, the arrow spans 82 to 98 across and 2 to 22 down, and
        // the field 4 to 80 and 4 to 20.
        const int edge = scaled(2, dpi());
        const int margin = scaled(4, dpi());
        RECT arrow{face.right - edge - scaled(kArrowWidth, dpi()), face.top + edge, face.right - edge,
                   face.bottom - edge};
        DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
        RECT field{face.left + margin, face.top + margin, arrow.left - edge, face.bottom - margin};
        fillSolid(dc, field, colour_);
        FrameRect(dc, &field, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (GetFocus() == window) {
            // Grown into the margin, the focus rectangle runs around the field's black frame
            // instead of over it.
            InflateRect(&field, edge, edge);
            DrawFocusRect(dc, &field);
        }
    }

    void offerColours()
    {
        const auto chosen = runColourDropDown(window_, font(), dpi(), standardIndexOf(colour_));
        if (!chosen)
            return;
        if (*chosen == colour_grid::kOtherColours)
            chooseInDialog();
        else
            choose(fromRgb(kStandardColours[std::size_t(*chosen)]));
    }

    void chooseInDialog()
    {
        CHOOSECOLORW settings{.lStructSize = sizeof settings};
        settings.hwndOwner = GetAncestor(window_, GA_ROOT);
        settings.rgbResult = colour_;
        settings.lpCustColors = customColours_.data();
        settings.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        // A cancel returns zero, and then neither the colour changes nor the event is raised.
        if (ChooseColorW(&settings))
            choose(settings.rgbResult);
    }

    // The event comes last, so a handler that reads the colour gets the new one. Choosing the
    // present colour again raises it too.
    void choose(COLORREF colour)
    {
        colour_ = colour;
        InvalidateRect(window_, nullptr, FALSE);
        reportValueChange(window_);
        raise_(0);
    }

    Colour colour_;
    RaiseEvent raise_;
    // The dialog reads these sixteen slots and writes them back, so colours the user mixes are
    // offered again for as long as this picker lives.
    std::array<COLORREF, 16> customColours_{};
};

} // namespace

ControlPointer buildColourPicker(const ControlDescription& description, const ControlSite& site, RaiseEvent raise)
{
    return std::make_unique<ColourPicker>(ownFields<ColourPickerFields>(description), site, std::move(raise));
}

} // namespace qqam
