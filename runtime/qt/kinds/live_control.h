#pragma once

#include "forms/model.h"
#include "runtime/services.h"

#include <functional>
#include <optional>

class QWidget;

namespace qqam {

// What the runtime asks of every live control, whatever its kind. Property
// numbers mean different things in different kinds; a number a kind lacks
// reads as nothing and is ignored on write.
class LiveControl {
public:
    virtual ~LiveControl() = default;

    virtual std::optional<Value> read(int /*number*/) const { return std::nullopt; }
    virtual void write(int /*number*/, const Value& /*value*/) {}
    // The on-screen widget, or nothing for a component.
    virtual QWidget* widget() = 0;
    // Runs the control as a dialog over `owner`; false where it is none or was cancelled.
    virtual bool runDialog(QWidget& /*owner*/) { return false; }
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

} // namespace qqam
