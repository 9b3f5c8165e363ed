#include "runtime/core/caption_part.h"
#include "runtime/core/caption_values.h"
#include "runtime/win32/accessible.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/kinds/painted_window.h"
#include "runtime/win32/wide_text.h"

#include <cmath>
#include <string>
#include <vector>

namespace qqam {
namespace {

constexpr wchar_t kCaptionClass[] = L"QqamCaption";

// Where each code unit of a line starts, the low one of a surrogate pair
// where its pair does, and at the back where the line ends.
std::vector<double> characterStarts(HDC dc, const std::wstring& line)
{
    std::vector<int> ends(line.size());
    SIZE whole{};
    GetTextExtentExPointW(dc, line.c_str(), int(line.size()), 0, nullptr, ends.data(), &whole);
    std::vector<double> starts(line.size() + 1);
    for (std::size_t i = 1; i < line.size(); ++i)
        starts[i] = IS_LOW_SURROGATE(line[i]) ? starts[i - 1] : ends[i - 1];
    starts.back() = whole.cx;
    return starts;
}

UINT drawingFormat(const CaptionFields& fields)
{
    const UINT horizontal = fields.horizontal == HorizontalAlignment::Centre ? DT_CENTER : DT_LEFT;
    // Without word wrap a caption stays on one line, centred on the box and cut at its edges.
    return horizontal | DT_NOPREFIX | (fields.wordWrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE | DT_VCENTER);
}

// A caption drawn straight onto whatever lies beneath it, over an optional
// background fill. Labels and transparent labels are both this.
class CaptionBox final : public LiveControl, public PaintedWindow {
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
        repaintNow();
        reportShownChange(window_);
    }

private:
    void paint(HWND window, HDC dc) const override
    {
        RECT box{};
        GetClientRect(window, &box);
        paintBackground(window, dc, values_.background());
        const SavedDc saved(dc);
        SelectObject(dc, font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colourOr(values_.textColour(), COLOR_BTNTEXT));
        IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        if (!wordWrap_) {
            drawOneLine(dc, box);
            return;
        }
        RECT lines = centredVertically(dc, box);
        DrawTextW(dc, shown_.c_str(), int(shown_.size()), &lines, format_);
    }

    void drawOneLine(HDC dc, RECT box) const
    {
        const std::vector<double> starts = characterStarts(dc, shown_);
        const double width = box.right - box.left;
        const bool centred = format_ & DT_CENTER;
        const CaptionPart part =
            drawnInPart(shown_.size(), wordWrap_)
                ? visiblePart({reinterpret_cast<const char16_t*>(shown_.data()), shown_.size()}, starts, width, centred)
                : wholeCaption(starts, width, centred);
        // In whole pixels, down, wherever the line starts: a long caption and
        // a short one with the same middle show it at the same place.
        RECT line{box.left + LONG(std::floor(part.left)), box.top, box.right, box.bottom};
        DrawTextW(dc, shown_.c_str() + part.first, int(part.count), &line, (format_ & ~DT_CENTER) | DT_NOCLIP);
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
