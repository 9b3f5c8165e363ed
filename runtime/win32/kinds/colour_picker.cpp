#include "runtime/core/colour_grid.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/standard_colours.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/kinds/painted_window.h"

#include <array>
#include <cstdint>
#include <cwchar>

namespace qqam {
namespace {

constexpr UINT kFirstColourCommand = 1;
constexpr UINT kOtherColourCommand = 100;
constexpr wchar_t kPickerClass[] = L"QqamColourPicker";
constexpr wchar_t kOtherColour[] = L"其他颜色…";
// At 96 DPI: a menu cell around a 16-pixel swatch, and the room for the
// drop-down arrow.
constexpr SIZE kCell{24, 22};
constexpr int kSwatch = 16;
constexpr int kArrowWidth = 16;

constexpr COLORREF toColorRef(std::uint32_t rgb) { return fromRgb(rgb); }

void fillRect(HDC dc, RECT area, COLORREF colour)
{
    const UniqueBrush fill(CreateSolidBrush(colour));
    FillRect(dc, &area, fill.get());
}

int scaled(int pixels, UINT dpi) { return scaleToDpi(pixels, std::int32_t(dpi)); }

// A framed swatch centred in the cell, ringed in the highlight colour when selected.
void drawSwatch(HDC dc, RECT cell, COLORREF colour, bool selected, UINT dpi)
{
    FillRect(dc, &cell, GetSysColorBrush(COLOR_MENU));
    const int side = scaled(kSwatch, dpi);
    const int left = cell.left + (cell.right - cell.left - side) / 2;
    const int top = cell.top + (cell.bottom - cell.top - side) / 2;
    RECT swatch{left, top, left + side, top + side};
    if (selected) {
        RECT ring = swatch;
        InflateRect(&ring, scaled(3, dpi), scaled(3, dpi));
        fillRect(dc, ring, GetSysColor(COLOR_HIGHLIGHT));
    }
    FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&swatch, -1, -1);
    fillRect(dc, swatch, colour);
}

// A combo-box face: the colour in the field, the drop-down arrow beside it.
// Its menu is drawn here too, item by item, so that the swatches show in any
// menu style, and "其他颜色…" in the picker's own face, which has the glyphs.
class ColourPicker final : public LiveControl, public PaintedWindow {
public:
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
        const auto colour = number == kColourPickerColour ? asInteger(value) : std::nullopt;
        if (!colour || !isDescribed(Colour(*colour)))
            return;
        colour_ = Colour(*colour);
        InvalidateRect(window_, nullptr, FALSE);
    }

private:
    std::optional<LRESULT> handleOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            break;
        case WM_LBUTTONDOWN:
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
            return DLGC_WANTARROWS | (wantsReturn(lParam) ? DLGC_WANTMESSAGE : 0);
        case WM_MEASUREITEM:
            measureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DRAWITEM:
            drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    }

    // Space, Enter, F4 or Alt+Down, as for a combo box.
    static bool opensDropDown(UINT message, WPARAM key)
    {
        if (message == WM_SYSKEYDOWN)
            return key == VK_DOWN;
        return key == VK_SPACE || key == VK_RETURN || key == VK_F4;
    }

    static bool wantsReturn(LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
    }

    void paint(HWND window, HDC dc) const override
    {
        RECT face{};
        GetClientRect(window, &face);
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
        const int edge = scaled(2, dpi());
        const int margin = scaled(4, dpi());
        RECT arrow{face.right - edge - scaled(kArrowWidth, dpi()), face.top + edge, face.right - edge,
                   face.bottom - edge};
        DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
        RECT field{face.left + margin, face.top + margin, arrow.left - edge, face.bottom - margin};
        fillRect(dc, field, colour_);
        FrameRect(dc, &field, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (GetFocus() == window) {
            InflateRect(&field, edge, edge);
            DrawFocusRect(dc, &field);
        }
    }

    SIZE otherColourExtent() const
    {
        const HDC dc = GetDC(window_);
        SIZE extent{};
        {
            const Selection selected(dc, font());
            GetTextExtentPoint32W(dc, kOtherColour, int(std::wcslen(kOtherColour)), &extent);
        }
        ReleaseDC(window_, dc);
        return extent;
    }

    // Every item takes one cell; "其他颜色…", alone under the first column,
    // is drawn across the whole grid, which is wider than its text.
    void measureItem(MEASUREITEMSTRUCT& item) const
    {
        item.itemWidth = UINT(scaled(kCell.cx, dpi()));
        item.itemHeight = UINT(item.itemID == kOtherColourCommand ? otherColourExtent().cy + scaled(8, dpi())
                                                                  : scaled(kCell.cy, dpi()));
    }

    void drawItem(const DRAWITEMSTRUCT& item) const
    {
        const bool selected = item.itemState & ODS_SELECTED;
        if (item.itemID != kOtherColourCommand) {
            drawSwatch(item.hDC, item.rcItem, toColorRef(kStandardColours[item.itemID - kFirstColourCommand]),
                       selected, dpi());
            return;
        }
        RECT row = item.rcItem;
        row.right = row.left + colour_grid::kColumns * (row.right - row.left);
        FillRect(item.hDC, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
        const SavedDc saved(item.hDC);
        SelectObject(item.hDC, font());
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        DrawTextW(item.hDC, kOtherColour, -1, &row, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    void offerColours()
    {
        const UINT chosen = trackMenu();
        if (chosen >= kFirstColourCommand && chosen < kFirstColourCommand + kStandardColours.size())
            choose(toColorRef(kStandardColours[chosen - kFirstColourCommand]));
        else if (chosen == kOtherColourCommand)
            chooseInDialog();
    }

    UINT trackMenu() const
    {
        HMENU menu = CreatePopupMenu();
        for (int position = 0; position < colour_grid::kCount; ++position) {
            const UINT column = colour_grid::startsMenuColumn(position) ? MFT_MENUBREAK : 0;
            AppendMenuW(menu, MF_OWNERDRAW | column, kFirstColourCommand + colour_grid::colourAtMenuPosition(position),
                        nullptr);
            if (position == colour_grid::kRows - 1)
                AppendMenuW(menu, MF_OWNERDRAW, kOtherColourCommand, nullptr);
        }
        RECT face{};
        GetWindowRect(window_, &face);
        const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                face.left, face.bottom, 0, window_, nullptr));
        DestroyMenu(menu);
        return chosen;
    }

    void chooseInDialog()
    {
        CHOOSECOLORW settings{.lStructSize = sizeof settings};
        settings.hwndOwner = GetAncestor(window_, GA_ROOT);
        settings.rgbResult = colour_;
        settings.lpCustColors = customColours_.data();
        settings.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        if (ChooseColorW(&settings))
            choose(settings.rgbResult);
    }

    void choose(COLORREF colour)
    {
        colour_ = colour;
        InvalidateRect(window_, nullptr, FALSE);
        raise_(0);
    }

    Colour colour_;
    RaiseEvent raise_;
    std::array<COLORREF, 16> customColours_{};
};

} // namespace

ControlPointer buildColourPicker(const ControlDescription& description, const ControlSite& site, RaiseEvent raise)
{
    return std::make_unique<ColourPicker>(ownFields<ColourPickerFields>(description), site, std::move(raise));
}

} // namespace qqam
