#pragma once

#include "forms/model.h"
#include "runtime/services.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace qqam {

// What the runtime asks of every live control, whatever its kind. Property
// numbers mean different things in different kinds; a number a kind lacks
// reads as nothing and is ignored on write.
class LiveControl {
public:
    virtual ~LiveControl() = default;

    virtual std::optional<Value> read(int /*number*/) const { return std::nullopt; }
    virtual void write(int /*number*/, const Value& /*value*/) {}
    // The control's window, or nothing for a component.
    virtual HWND handle() const = 0;
    // Runs the control as a dialog over `owner`; false where it is none or was cancelled.
    virtual bool runDialog(HWND /*owner*/) { return false; }
    // A notification the control sent its parent (WM_COMMAND, WM_CTLCOLOR…,
    // WM_DRAWITEM), handed back to it; nothing leaves it to the parent.
    virtual std::optional<LRESULT> notified(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
    {
        return std::nullopt;
    }
};

// Raises one of the control's events by number.
using RaiseEvent = std::function<void(int event)>;

// A kind's own fields; a description that stores none gets the defaults.
template <typename Fields>
Fields ownFields(const ControlDescription& description)
{
    const auto* fields = std::get_if<Fields>(&description.own);
    return fields ? *fields : Fields{};
}

// A described colour, or the system colour `fallback` for the default mark.
inline COLORREF colourOr(Colour colour, int fallback)
{
    return (colour & kDefaultColour) ? GetSysColor(fallback) : COLORREF(colour);
}

inline bool isDescribed(Colour colour) { return (colour & kDefaultColour) == 0; }

} // namespace qqam
