/*
 * Puts the system's single-line edit control behind the live control interface. The text lives in
 * the window, where read and write fetch and set it; notified passes changes on to the callback
 * and supplies the colours when the control asks for them.
 */
#include "runtime/core/property_numbers.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/wide_text.h"

#include <string>

namespace qqam {
namespace {

class EditBox final : public LiveControl {
public:
    EditBox(const EditBoxFields& fields, const ControlSite& site, RaiseEvent raise)
        : raise_(std::move(raise)), text_(fields.text), backgroundColour_(fields.background),
          background_(isDescribed(fields.background) ? CreateSolidBrush(fields.background) : nullptr),
          window_(createSystemControl(L"EDIT", toWide(fields.content).c_str(), ES_LEFT | ES_AUTOHSCROLL,
                                      WS_EX_CLIENTEDGE, site))
    {
        // A pasted text arrives whole rather than cut at the default limit.
        SendMessageW(window_, EM_SETLIMITTEXT, 0, 0);
        // Opened to type a character, the box offers its text for replacing;
        // a click then puts the caret where it falls.
        SendMessageW(window_, EM_SETSEL, 0, -1);
    }

    HWND handle() const override { return window_; }

    std::optional<Value> read(int number) const override
    {
        if (number != kEditBoxContent)
            return std::nullopt;
        // The extra unit is for the zero that GetWindowTextW writes: "abc" asks for 4, and the
        // resize trims the string to the 3 copied.
        std::wstring content(std::size_t(GetWindowTextLengthW(window_)) + 1, L'\0');
        content.resize(std::size_t(GetWindowTextW(window_, content.data(), int(content.size()))));
        return Value{fromWide(content)};
    }

    void write(int number, const Value& value) override
    {
        if (number == kEditBoxContent)
            SetWindowTextW(window_, toWide(asText(value)).c_str());
    }

    std::optional<LRESULT> notified(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            raise_(0);
            return 0;
        }
        // With neither colour given, the default painting applies. With one given, the other falls
        // back to the system's, as the answer replaces both.
        if (message != WM_CTLCOLOREDIT || (!isDescribed(text_) && !background_))
            return std::nullopt;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colourOr(text_, COLOR_WINDOWTEXT));
        SetBkColor(dc, colourOr(backgroundColour_, COLOR_WINDOW));
        // The brush fills the box around the text and SetBkColor the ground behind the characters,
        // so both use the same colour.
        return reinterpret_cast<LRESULT>(background_ ? background_.get() : GetSysColorBrush(COLOR_WINDOW));
    }

private:
    RaiseEvent raise_;
    Colour text_;
    Colour backgroundColour_;
    // Kept as a member because the control paints with the brush after notified has returned.
    UniqueBrush background_;
    HWND window_;
};

} // namespace

ControlPointer buildEditBox(const ControlDescription& description, const ControlSite& site, RaiseEvent raise)
{
    return std::make_unique<EditBox>(ownFields<EditBoxFields>(description), site, std::move(raise));
}

} // namespace qqam
