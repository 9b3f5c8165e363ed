#pragma once

#include "model/model.h"
#include "runtime/core/built_controls.h"
#include "runtime/qt/kinds/kind_table.h"

#include <QWidget>
#include <functional>

namespace qqam {

using RaiseWindowEvent = std::function<void(const ControlDescription& element, int event)>;

// A window built from its description: the own element is the window, every
// further element a live control of its kind. It deletes itself when closed.
class LiveWindow : public QWidget {
public:
    LiveWindow(const WindowDescription& description, RaiseWindowEvent raise);

    const WindowDescription& description() const { return description_; }
    // Nothing for an identifier the window lacks or a kind the runtime lacks.
    LiveControl* control(Identifier element) const;
    void raiseEvent(const ControlDescription& element, int event);

protected:
    void showEvent(QShowEvent* event) override;

private:
    LiveControl* build(const ControlDescription& element, LiveControl* container, const Kind<Builder>& kind);
    // Tab stops in reading order, and the focus where the user types first.
    void applyFocusOrder();
    QWidget* widgetOf(const ControlDescription& element) const;

    const WindowDescription& description_;
    RaiseWindowEvent raise_;
    BuiltControls<LiveControl*> controls_;
};

} // namespace qqam
