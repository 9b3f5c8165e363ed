#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/wide_text.h"

namespace qqam {
namespace {

// Frames the controls in front of it; clicks go through to what lies beneath.
class GroupBox final : public LiveControl {
public:
    GroupBox(const GroupBoxFields& fields, const ControlSite& site)
        : text_(fields.text), backgroundColour_(fields.background),
          background_(isDescribed(fields.background) ? CreateSolidBrush(fields.background) : nullptr),
          window_(createSystemControl(L"BUTTON", toWide(fields.caption).c_str(), BS_GROUPBOX, WS_EX_TRANSPARENT, site))
    {
    }

    HWND handle() const override { return window_; }

    std::optional<LRESULT> notified(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message != WM_CTLCOLORSTATIC || (!isDescribed(text_) && !background_))
            return std::nullopt;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colourOr(text_, COLOR_BTNTEXT));
        SetBkColor(dc, colourOr(backgroundColour_, COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(background_ ? background_.get() : GetSysColorBrush(COLOR_BTNFACE));
    }

private:
    Colour text_;
    Colour backgroundColour_;
    UniqueBrush background_;
    HWND window_;
};

} // namespace

ControlPointer buildGroupBox(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<GroupBox>(ownFields<GroupBoxFields>(description), site);
}

} // namespace qqam
