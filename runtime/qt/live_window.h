#pragma once

#include "model/model.h"
#include "runtime/core/accessibility.h"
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
    // `texts`: what the window tells screen readers beyond its description.
    LiveWindow(const WindowDescription& description, RaiseWindowEvent raise, AccessibleTexts texts = {});

    const WindowDescription& description() const { return description_; }
    // Nothing for an identifier the window lacks or a kind the runtime lacks.
    LiveControl* control(Identifier element) const;
    void raiseEvent(const ControlDescription& element, int event);
    WindowAccessibility accessibility() const;
    // The element that the widget shows: the own element for the window itself.
    const ControlDescription* elementOf(const QWidget& widget) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    LiveControl* build(const ControlDescription& element, LiveControl* container, const Kind<Builder>& kind);
    // Tab stops in reading order, and the focus where the user types first.
    void applyFocusOrder();
    QWidget* widgetOf(const ControlDescription& element) const;
    // Keys that click one of the window's elements.
    void addKeyCommands();

    const WindowDescription& description_;
    RaiseWindowEvent raise_;
    AccessibleTexts texts_;
    BuiltControls<LiveControl*> controls_;
};

} // namespace qqam
