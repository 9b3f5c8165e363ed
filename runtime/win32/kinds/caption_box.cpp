#include "runtime/core/caption_values.h"
#include "runtime/win32/accessible.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/kinds/painted_window.h"
#include "runtime/win32/wide_text.h"

#include <string>
#include <vector>

namespace qqam {
namespace {

constexpr wchar_t kCaptionClass[] = L"QqamCaption";

struct VisibleRun {
    std::size_t first = 0;
    std::size_t count = 0;
    LONG left = 0; // where the run's first character starts
};

bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The characters of a line, left-aligned or centred between `left` and
// `right`, that reach into that span; a surrogate pair stays whole.
VisibleRun visibleRun(HDC dc, const std::wstring& line, LONG left, LONG right, bool centred)
{
    std::vector<int> ends(line.size());
    SIZE whole{};
    GetTextExtentExPointW(dc, line.c_str(), int(line.size()), 0, nullptr, ends.data(), &whole);
    const LONG start = centred ? left + (right - left - whole.cx) / 2 : left;
    const auto endOf = [&](std::size_t i) { return start + (i == 0 ? 0 : ends[i - 1]); };
    std::size_t first = 0;
    while (first < line.size() && start + ends[first] <= left)
        ++first;
    while (first > 0 && isLowSurrogate(line[first]))
        --first;
    std::size_t last = first;
    while (last < line.size() && endOf(last) < right)
        ++last;
    while (last < line.size() && isLowSurrogate(line[last]))
        ++last;
    return {first, last - first, endOf(first)};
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

    // Only the characters that reach into the box are drawn, where the whole
    // line would put them: GDI loses its place on a line tens of thousands of
    // pixels wide, and a long caption would then show its start, not its middle.
    void drawOneLine(HDC dc, RECT box) const
    {
        const VisibleRun run = visibleRun(dc, shown_, box.left, box.right, format_ & DT_CENTER);
        RECT line{run.left, box.top, box.right, box.bottom};
        DrawTextW(dc, shown_.c_str() + run.first, int(run.count), &line, (format_ & ~DT_CENTER) | DT_NOCLIP);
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
