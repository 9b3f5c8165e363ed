/*
 * Wraps the system push button as a live control: the factory hands over the description's fields
 * and the callback, and a click that arrives in notified as WM_COMMAND calls that callback with 0.
 */
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/wide_text.h"

namespace qqam {
namespace {

class Button final : public LiveControl {
public:
    Button(const ButtonFields& fields, const ControlSite& site, RaiseEvent raise)
        : raise_(std::move(raise)),
          window_(createSystemControl(L"BUTTON", toWide(fields.caption).c_str(), BS_PUSHBUTTON, 0, site))
    {
    }

    HWND handle() const override { return window_; }

    std::optional<LRESULT> notified(UINT message, WPARAM wParam, LPARAM) override
    {
        // The high word tells a click from the button's other notifications, which are left
        // unanswered.
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return std::nullopt;
        raise_(0);
        return 0;
    }

private:
    RaiseEvent raise_;
    HWND window_;
};

} // namespace

ControlPointer buildButton(const ControlDescription& description, const ControlSite& site, RaiseEvent raise)
{
    return std::make_unique<Button>(ownFields<ButtonFields>(description), site, std::move(raise));
}

} // namespace qqam
