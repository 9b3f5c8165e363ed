#pragma once

#include "model/model.h"
#include "runtime/core/accessibility.h"
#include "runtime/core/built_controls.h"
#include "runtime/core/preview_menu.h"
#include "runtime/qt/kinds/kind_table.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>

namespace qqam {

using RaiseWindowEvent = std::function<void(const ControlDescription& element, int event)>;

// What the user asks of a window with the pointer and the keys, for the
// runtime to answer; each true where it was answered.
struct WindowInput {
    std::function<bool(Identifier element, MenuPlace place)> askMenu = [](Identifier, MenuPlace) { return false; };
    std::function<bool(KeyChord chord, std::optional<ControlKind> focusKind)> pressKey =
        [](KeyChord, std::optional<ControlKind>) { return false; };
    std::function<bool(Identifier element)> beginDrag = [](Identifier) { return false; };
};

// A window built from its description: the own element is the window, every
// further element a live control of its kind. It deletes itself when closed.
class LiveWindow : public QWidget {
public:
    // `texts`: what the window tells screen readers beyond its description;
    // `input`: who answers what the user asks of it with the pointer and keys.
    LiveWindow(const WindowDescription& description, RaiseWindowEvent raise, AccessibleTexts texts = {},
               WindowInput input = {});

    const WindowDescription& description() const { return description_; }
    // Nothing for an identifier the window lacks or a kind the runtime lacks.
    LiveControl* control(Identifier element) const;
    void raiseEvent(const ControlDescription& element, int event);
    WindowAccessibility accessibility() const;
    // The element that the widget shows: the own element for the window itself.
    const ControlDescription* elementOf(const QWidget& widget) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LiveControl* build(const ControlDescription& element, LiveControl* container, const Kind<Builder>& kind);
    // Tab stops in reading order, and the focus where the user types first.
    void applyFocusOrder();
    QWidget* widgetOf(const ControlDescription& element) const;
    // Keys that click one of the window's elements.
    void addKeyCommands();
    // Whatever the user does on any widget of the window passes here first.
    void watchInput();
    bool answerInput(QWidget& target, QEvent& event);
    bool answerPointer(QWidget& target, QEvent& event);
    // The element that the widget shows, or is part of; the window's own at last.
    Identifier elementHolding(const QWidget* widget) const;
    std::optional<ControlKind> focusKind() const;

    const WindowDescription& description_;
    RaiseWindowEvent raise_;
    AccessibleTexts texts_;
    BuiltControls<LiveControl*> controls_;
    std::unordered_map<const QWidget*, Identifier> elements_;
    WindowInput input_;
    // Where the left button went down, and on what, until it goes up or a drag begins.
    std::optional<std::pair<Identifier, QPoint>> pressed_;
};

} // namespace qqam
