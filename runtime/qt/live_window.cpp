#include "runtime/qt/live_window.h"

#include "model/lookup.h"
#include "runtime/core/window_geometry.h"
#include "runtime/core/focus_order.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/kind_table.h"

#include <QShortcut>

namespace qqam {
namespace {

void place(QWidget& widget, const ControlDescription& element, Stacking stacking)
{
    widget.setGeometry(element.rect.left, element.rect.top, element.rect.width, element.rect.height);
    widget.setFocusPolicy(element.takesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    widget.setVisible(element.visible());
    if (stacking == Stacking::Behind)
        widget.lower();
}

} // namespace

LiveWindow::LiveWindow(const WindowDescription& description, RaiseWindowEvent raise, AccessibleTexts texts)
    : description_(description), raise_(std::move(raise)), texts_(texts)
{
    const ControlDescription& own = description.ownElement();
    const auto fields = ownFields<WindowFields>(own);
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed frame: nothing to maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(fromGb18030(fields.caption));
    const ClientSize client = describedClientSize(own.rect);
    setFixedSize(client.width, client.height);
    move(own.rect.left, own.rect.top);
    if (const auto background = toQColor(fields.background)) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, *background);
        setPalette(colours);
    }
    for (const ControlDescription& element : description.elements.subspan(1))
        build(element);
    applyFocusOrder();
    addKeyCommands();
}

void LiveWindow::addKeyCommands()
{
    if (const ControlDescription* save = accessibility().commandTarget(KeyCommand::Save)) {
        auto* shortcut = new QShortcut(QKeySequence::Save, this);
        // Event 0 of a button is its click.
        connect(shortcut, &QShortcut::activated, this, [this, save] { raiseEvent(*save, 0); });
    }
}

WindowAccessibility LiveWindow::accessibility() const
{
    return WindowAccessibility(description_, texts_, [this](Identifier id) { return control(id); });
}

const ControlDescription* LiveWindow::elementOf(const QWidget& widget) const
{
    if (&widget == this)
        return &description_.ownElement();
    for (const auto& [id, live] : controls_)
        if (live && live->widget() == &widget)
            return findElement(description_, id);
    return nullptr;
}

void LiveWindow::applyFocusOrder()
{
    QWidget* previous = nullptr;
    for (const ControlDescription* stop : tabOrder(description_)) {
        QWidget* next = widgetOf(*stop);
        if (previous && next)
            setTabOrder(previous, next);
        previous = next ? next : previous;
    }
    // Taken over when the window is shown and becomes active.
    if (const ControlDescription* first = initialFocus(description_))
        if (QWidget* target = widgetOf(*first))
            target->setFocus(Qt::OtherFocusReason);
}

void LiveWindow::showEvent(QShowEvent* event)
{
    // Showing a window forgets that the keyboard moved the focus, and styles
    // draw a focus frame only after it has; a focused button shows its frame
    // from the start.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget::showEvent(event);
}

QWidget* LiveWindow::widgetOf(const ControlDescription& element) const
{
    LiveControl* live = control(element.id);
    return live ? live->widget() : nullptr;
}

LiveControl* LiveWindow::control(Identifier element) const
{
    const auto found = controls_.find(element);
    return found == controls_.end() ? nullptr : found->second;
}

void LiveWindow::raiseEvent(const ControlDescription& element, int event) { raise_(element, event); }

LiveControl* LiveWindow::build(const ControlDescription& element)
{
    if (const auto built = controls_.find(element.id); built != controls_.end())
        return built->second;
    // Held empty while the parent is built, so that a parent cycle ends.
    controls_.emplace(element.id, nullptr);
    QWidget& container = containerFor(element);
    const auto kind = findKind(element.kind);
    if (!kind)
        return nullptr;
    LiveControl* control = kind->build(element, container, [this, &element](int event) { raiseEvent(element, event); });
    controls_[element.id] = control;
    if (QWidget* widget = control->widget()) {
        place(*widget, element, kind->stacking);
        // For the kinds that Qt's own accessibility interfaces describe.
        widget->setAccessibleName(displayText(accessibility().name(element), QLatin1Char('\n')));
    }
    return control;
}

QWidget& LiveWindow::containerFor(const ControlDescription& element)
{
    const ControlDescription* parent = element.parent ? findElement(description_, element.parent) : nullptr;
    LiveControl* container = parent ? build(*parent) : nullptr;
    QWidget* widget = container ? container->widget() : nullptr;
    return widget ? *widget : *this;
}

} // namespace qqam
