#include "runtime/core/property_numbers.h"
#include "runtime/core/standard_colours.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"

#include <array>
#include <cstdio>
#include <vector>

namespace qqam {
namespace {

constexpr int kSwatchSize = 16;
constexpr UINT kFirstColourCommand = 1;
constexpr UINT kOtherColourCommand = 100;

constexpr COLORREF toColorRef(std::uint32_t rgb) { return fromRgb(rgb); }

UniqueBitmap swatch(COLORREF colour)
{
    ScreenDc screen;
    UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), kSwatchSize, kSwatchSize));
    const MemoryDc dc(CreateCompatibleDC(screen.get()));
    const Selection selected(dc.get(), picture.get());
    const UniqueBrush fill(CreateSolidBrush(colour));
    const RECT whole{0, 0, kSwatchSize, kSwatchSize};
    FrameRect(dc.get(), &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT inner{1, 1, kSwatchSize - 1, kSwatchSize - 1};
    FillRect(dc.get(), &inner, fill.get());
    return picture;
}

std::wstring colourName(std::uint32_t rgb)
{
    std::array<wchar_t, 8> name{};
    std::swprintf(name.data(), name.size(), L"#%06X", unsigned(rgb));
    return name.data();
}

// A swatch button showing its colour; a click offers the standard colours
// and the system's colour dialog. Only the user's choice raises event 0.
class ColourPicker final : public LiveControl {
public:
    ColourPicker(const ColourPickerFields& fields, const ControlSite& site, RaiseEvent raise)
        : colour_(isDescribed(fields.colour) ? fields.colour : 0), raise_(std::move(raise)),
          window_(createSystemControl(L"BUTTON", L"", BS_OWNERDRAW, 0, site))
    {
        for (const std::uint32_t rgb : kStandardColours)
            swatches_.push_back(swatch(toColorRef(rgb)));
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

    std::optional<LRESULT> notified(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM) {
            draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            offerColours();
            return 0;
        }
        return std::nullopt;
    }

private:
    void draw(const DRAWITEMSTRUCT& item) const
    {
        RECT face = item.rcItem;
        const UINT pushed = (item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0;
        DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | pushed);
        RECT field = face;
        InflateRect(&field, -4, -4);
        const UniqueBrush fill(CreateSolidBrush(colour_));
        FillRect(item.hDC, &field, fill.get());
        FrameRect(item.hDC, &field, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (item.itemState & ODS_FOCUS) {
            InflateRect(&field, 2, 2);
            DrawFocusRect(item.hDC, &field);
        }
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
        for (std::size_t i = 0; i < kStandardColours.size(); ++i) {
            std::wstring name = colourName(kStandardColours[i]);
            MENUITEMINFOW item{.cbSize = sizeof item};
            item.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP;
            item.wID = kFirstColourCommand + UINT(i);
            item.dwTypeData = name.data();
            item.hbmpItem = swatches_[i].get();
            InsertMenuItemW(menu, UINT(i), TRUE, &item);
        }
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kOtherColourCommand, L"其他颜色…");
        RECT button{};
        GetWindowRect(window_, &button);
        const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                button.left, button.bottom, 0, window_, nullptr));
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
    HWND window_;
    std::vector<UniqueBitmap> swatches_;
    std::array<COLORREF, 16> customColours_{};
};

} // namespace

ControlPointer buildColourPicker(const ControlDescription& description, const ControlSite& site, RaiseEvent raise)
{
    return std::make_unique<ColourPicker>(ownFields<ColourPickerFields>(description), site, std::move(raise));
}

} // namespace qqam
