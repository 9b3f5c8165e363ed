#include "runtime/qt/live_window.h"

#include "model/lookup.h"
#include "runtime/core/focus_order.h"
#include "runtime/core/window_geometry.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/picture_focus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>
#include <QShortcut>

namespace qqam {
namespace {

// The menu key counts where it arrives as a request for a context menu.
KeyChord chordOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const Key named = key.key() == Qt::Key_F10 ? Key::F10 : key.key() == Qt::Key_C ? Key::C : Key::Other;
    return {.key = named,
            .shift = modifiers.testFlag(Qt::ShiftModifier),
            .control = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier)};
}

void place(QWidget& widget, const ControlDescription& element, Stacking stacking)
{
    widget.setGeometry(element.rect.left, element.rect.top, element.rect.width, element.rect.height);
    widget.setFocusPolicy(element.takesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    widget.setVisible(element.visible());
    if (stacking == Stacking::Behind)
        widget.lower();
}

} // namespace

LiveWindow::LiveWindow(const WindowDescription& description, RaiseWindowEvent raise, AccessibleTexts texts,
                       WindowInput input)
    : description_(description), raise_(std::move(raise)), texts_(texts), input_(std::move(input))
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
    controls_.build(description, kKindBuilders, [this](const auto&... step) { return build(step...); });
    applyFocusOrder();
    watchInput();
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
    // Known from the moment the widget is placed, before its control is
    // held: naming it asks screen readers' questions about it already.
    const auto found = elements_.find(&widget);
    return found == elements_.end() ? nullptr : findElement(description_, found->second);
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
    (new PictureFocus(*this))->joinTabChain(previous);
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

LiveControl* LiveWindow::build(const ControlDescription& element, LiveControl* container, const Kind<Builder>& kind)
{
    QWidget* parent = container ? container->widget() : nullptr;
    LiveControl* control =
        kind.build(element, parent ? *parent : *this, [this, &element](int event) { raiseEvent(element, event); });
    if (QWidget* widget = control ? control->widget() : nullptr) {
        place(*widget, element, kind.stacking);
        elements_.emplace(widget, element.id);
        // For the kinds that Qt's own accessibility interfaces describe.
        widget->setAccessibleName(displayText(accessibility().name(element), QLatin1Char('\n')));
    }
    return control;
}

QWidget* LiveWindow::widgetOf(const ControlDescription& element) const
{
    LiveControl* live = control(element.id);
    return live ? live->widget() : nullptr;
}

LiveControl* LiveWindow::control(Identifier element) const { return controls_.find(element); }

void LiveWindow::raiseEvent(const ControlDescription& element, int event) { raise_(element, event); }

void LiveWindow::watchInput()
{
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);
}

bool LiveWindow::event(QEvent* event) { return answerInput(*this, *event) || QWidget::event(event); }

bool LiveWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // Popups of the window's controls, such as a colour picker's drop-down, keep their keys.
    return (target && target->window() == this && answerInput(*target, *event)) ||
           QWidget::eventFilter(watched, event);
}

bool LiveWindow::answerInput(QWidget& target, QEvent& event)
{
    switch (event.type()) {
    case QEvent::ContextMenu:
        // The menu key arrives here as well as a key press; here alone it counts.
        if (static_cast<QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard)
            return input_.pressKey(KeyChord{.key = Key::Menu}, focusKind());
        return input_.askMenu(elementHolding(&target), MenuPlace::AtPointer);
    case QEvent::KeyPress:
        return input_.pressKey(chordOf(static_cast<QKeyEvent&>(event)), focusKind());
    default:
        return answerPointer(target, event);
    }
}

bool LiveWindow::answerPointer(QWidget& target, QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        // A press that no control takes climbs to the window; it stays with
        // the control it was made on, the one with no other under the pointer.
        if (mouse.button() == Qt::LeftButton && !target.childAt(mouse.position().toPoint()))
            pressed_.emplace(elementHolding(&target), mouse.globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (!pressed_ || !(mouse.buttons() & Qt::LeftButton) ||
            (mouse.globalPosition().toPoint() - pressed_->second).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        const Identifier element = std::exchange(pressed_, std::nullopt)->first;
        return input_.beginDrag(element);
    }
    case QEvent::MouseButtonRelease:
        pressed_.reset();
        return false;
    default:
        return false;
    }
}

Identifier LiveWindow::elementHolding(const QWidget* widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget())
        if (const auto found = elements_.find(widget); found != elements_.end())
            return found->second;
    return description_.ownElement().id;
}

std::optional<ControlKind> LiveWindow::focusKind() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return std::nullopt;
    const ControlDescription* element = findElement(description_, elementHolding(focus));
    return element ? std::optional(element->kind) : std::nullopt;
}

} // namespace qqam
