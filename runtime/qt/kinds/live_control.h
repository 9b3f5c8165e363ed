#pragma once

#include "runtime/core/runtime_window.h"

#include <functional>

class QWidget;

namespace qqam {

// A control on Qt Widgets: the runtime's control with its widget.
class LiveControl : public RuntimeControl {
public:
    // The on-screen widget, or nothing for a component.
    virtual QWidget* widget() = 0;
    // Runs the control as a dialog over `owner`, opening in the run's save
    // folder; false where it is none or was cancelled.
    virtual bool runDialog(QWidget& /*owner*/, const SaveFolders& /*folders*/) { return false; }

    // The widget's address: Qt draws widgets without native windows of their own.
    Integer nativeHandle() override;
    std::optional<ByteString> snapshot() override;
};

// Raises one of the control's events by number.
using RaiseEvent = std::function<void(int event)>;

} // namespace qqam
