#include "runtime/core/caption_values.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/own_window.h"
#include "runtime/win32/painting.h"
#include "runtime/win32/wide_text.h"

#include <string>

namespace qqam {
namespace {

constexpr wchar_t kCaptionClass[] = L"QqamCaption";

UINT drawingFormat(const CaptionFields& fields)
{
    const UINT horizontal = fields.horizontal == HorizontalAlignment::Centre ? DT_CENTER : DT_LEFT;
    // Without word wrap a caption stays on one line, centred on the box and cut at its edges.
    return horizontal | DT_NOPREFIX | (fields.wordWrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE | DT_VCENTER);
}

// A caption drawn straight onto whatever lies beneath it, over an optional
// background fill. Labels and transparent labels are both this.
class CaptionBox final : public LiveControl, public WindowProcedure {
public:
    CaptionBox(const CaptionFields& fields, CaptionProperties properties, const ControlSite& site)
        : values_(fields, properties), wordWrap_(fields.wordWrap),
          shown_(displayText(fields.caption, !fields.wordWrap)), format_(drawingFormat(fields))
    {
        window_ = createOwnWindow(kCaptionClass, {.style = site.style}, L"", site.place, site.parent, site.id, *this);
    }

    HWND handle() const override { return window_; }

    std::optional<Value> read(int number) const override { return values_.read(number); }

    void write(int number, const Value& value) override
    {
        if (!values_.write(number, value))
            return;
        if (values_.isCaption(number))
            shown_ = displayText(values_.caption(), !wordWrap_);
        InvalidateRect(window_, nullptr, FALSE);
    }

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            paintCaption(window, BeginPaint(window, &paint));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            paintCaption(window, reinterpret_cast<HDC>(wParam));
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

private:
    void paintCaption(HWND window, HDC dc) const
    {
        RECT box{};
        GetClientRect(window, &box);
        if (isDescribed(values_.background())) {
            const UniqueBrush fill(CreateSolidBrush(values_.background()));
            FillRect(dc, &box, fill.get());
        } else {
            paintParentBeneath(window, dc);
        }
        const SavedDc saved(dc);
        SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colourOr(values_.textColour(), COLOR_BTNTEXT));
        IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        RECT lines = centredVertically(dc, box);
        DrawTextW(dc, shown_.c_str(), int(shown_.size()), &lines, format_);
    }

    // DrawText centres only single lines; a wrapped caption is measured first.
    RECT centredVertically(HDC dc, RECT box) const
    {
        if (!wordWrap_)
            return box;
        RECT measured = box;
        DrawTextW(dc, shown_.c_str(), int(shown_.size()), &measured, format_ | DT_CALCRECT);
        const LONG spare = (box.bottom - box.top) - (measured.bottom - measured.top);
        box.top += spare / 2;
        box.bottom = box.top + (measured.bottom - measured.top);
        return box;
    }

    CaptionValues values_;
    bool wordWrap_;
    std::wstring shown_;
    UINT format_;
    HFONT font_ = nullptr;
    HWND window_ = nullptr;
};

} // namespace

ControlPointer buildLabel(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<CaptionBox>(ownFields<CaptionFields>(description), kLabelProperties, site);
}

ControlPointer buildTransparentLabel(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<CaptionBox>(ownFields<CaptionFields>(description), kTransparentLabelProperties, site);
}

} // namespace qqam
