#include "runtime/core/group_box_frame.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/kinds/painted_window.h"
#include "runtime/win32/wide_text.h"

#include <string>

namespace qqam {
namespace {

constexpr wchar_t kGroupBoxClass[] = L"QqamGroupBox";
constexpr UINT kCaptionFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER;

RECT toRect(const Rect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

// Frames the controls in front of it; clicks go through to what lies beneath.
// Drawn here because the system's group box always leaves a caption's height
// above its frame, where the windows were laid out for a frame whose top line
// runs through the caption, or lies on the box's own top edge without one.
class GroupBox final : public LiveControl, public PaintedWindow {
public:
    GroupBox(const GroupBoxFields& fields, const ControlSite& site)
        : caption_(displayText(fields.caption, true)), text_(fields.text), backgroundColour_(fields.background)
    {
        window_ = createOwnWindow(kGroupBoxClass, {.style = site.style}, L"",
                                  site.place, site.parent, site.id, *this);
    }

    HWND handle() const override { return window_; }

private:
    std::optional<LRESULT> handleOwn(HWND, UINT message, WPARAM, LPARAM) override
    {
        return message == WM_NCHITTEST ? std::optional<LRESULT>(HTTRANSPARENT) : std::nullopt;
    }

    CaptionExtent captionExtent(HDC dc) const
    {
        if (caption_.empty())
            return {};
        // Measured from the top: centred on an empty rectangle, the line would keep only its lower half.
        RECT measured{};
        DrawTextW(dc, caption_.c_str(), int(caption_.size()), &measured, (kCaptionFormat & ~DT_VCENTER) | DT_CALCRECT);
        return {measured.right - measured.left, measured.bottom - measured.top};
    }

    void paint(HWND window, HDC dc) const override
    {
        RECT box{};
        GetClientRect(window, &box);
        paintBackground(window, dc, backgroundColour_);
        const SavedDc saved(dc);
        SelectObject(dc, font());
        const GroupBoxFrame layout = groupBoxFrame(box.right, box.bottom, captionExtent(dc),
                                                   std::int32_t(dpi()));
        drawFrame(dc, layout);
        if (caption_.empty())
            return;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colourOr(text_, COLOR_BTNTEXT));
        RECT caption = toRect(layout.caption);
        DrawTextW(dc, caption_.c_str(), int(caption_.size()), &caption, kCaptionFormat);
    }

    // The etched line of a dialog frame, broken behind the caption.
    static void drawFrame(HDC dc, const GroupBoxFrame& layout)
    {
        const SavedDc saved(dc);
        if (layout.gapRight > layout.gapLeft)
            ExcludeClipRect(dc, layout.gapLeft, 0, layout.gapRight, layout.caption.height);
        RECT frame = toRect(layout.frame);
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }

    std::wstring caption_;
    Colour text_;
    Colour backgroundColour_;
};

} // namespace

ControlPointer buildGroupBox(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<GroupBox>(ownFields<GroupBoxFields>(description), site);
}

} // namespace qqam
