#include "runtime/qt/accessibility.h"

#include "runtime/core/colour_words.h"
#include "runtime/core/focus_order.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/colour_picker.h"
#include "runtime/qt/live_window.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <algorithm>
#include <vector>

namespace qqam {
namespace {

QAccessible::Role toQtRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Frame: return QAccessible::Window;
    case AccessibleRole::PushButton: return QAccessible::PushButton;
    case AccessibleRole::EditableText: return QAccessible::EditableText;
    case AccessibleRole::ComboBox: return QAccessible::ComboBox;
    case AccessibleRole::Graphic: return QAccessible::Graphic;
    case AccessibleRole::StaticText: return QAccessible::StaticText;
    case AccessibleRole::Grouping: return QAccessible::Grouping;
    case AccessibleRole::None: break;
    }
    return QAccessible::NoRole;
}

// Readers take line breaks as they are.
QString spoken(const std::string& text) { return displayText(text, QLatin1Char('\n')); }

// A window or control whose role, name and description the runtime core gives.
class DescribedWidget : public QAccessibleWidget {
public:
    DescribedWidget(LiveWindow& window, QWidget& widget, const ControlDescription& element)
        : QAccessibleWidget(&widget, toQtRole(window.accessibility().role(element))), window_(&window),
          element_(element)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!window_)
            return {};
        const WindowAccessibility accessibility = window_->accessibility();
        switch (kind) {
        case QAccessible::Name: return spoken(accessibility.name(element_));
        case QAccessible::Description: return spoken(accessibility.description(element_));
        case QAccessible::Value: return spoken(accessibility.value(element_));
        default: return QAccessibleWidget::text(kind);
        }
    }

    // Readers list the children as the screen shows them, not in the order
    // they were built.
    int childCount() const override { return int(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> shown = children();
        return index >= 0 && std::size_t(index) < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                                                 : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QWidget*> shown = children();
        const auto found = child ? std::ranges::find(shown, child->object()) : shown.end();
        return found == shown.end() ? -1 : int(found - shown.begin());
    }

private:
    // The described children in reading order, then any other part of the
    // widget that Qt would list (none in the windows as described); a focus
    // frame is drawing, not an element.
    std::vector<QWidget*> children() const
    {
        std::vector<QWidget*> shown;
        if (!window_ || !widget())
            return shown;
        const Identifier parent = element_.kind == ControlKind::WindowElement ? 0 : element_.id;
        for (const ControlDescription* element : readingOrder(window_->description(), parent))
            if (LiveControl* live = window_->control(element->id); live && live->widget()->parentWidget() == widget())
                shown.push_back(live->widget());
        for (QWidget* part : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!part->isWindow() && !qobject_cast<QFocusFrame*>(part) && std::ranges::find(shown, part) == shown.end())
                shown.push_back(part);
        return shown;
    }

    QPointer<LiveWindow> window_;
    const ControlDescription& element_;
};

// A colour picker reads as a combo box: its drop-down's swatches and the
// entry for the colour dialog are its children, and its actions open it.
class PickerInterface final : public DescribedWidget {
public:
    PickerInterface(LiveWindow& window, ColourPicker& picker, const ControlDescription& element)
        : DescribedWidget(window, picker, element), picker_(&picker)
    {
    }

    int childCount() const override { return picker_ ? 2 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (!picker_)
            return nullptr;
        if (index == 0)
            return QAccessible::queryAccessibleInterface(&picker_->choices());
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&picker_->dropDown());
        const int last = menu ? menu->childCount() - 1 : -1;
        return index == 1 && last >= 0 ? menu->child(last) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (picker_ && (action == showMenuAction() || action == pressAction()))
            picker_->openDropDown();
    }

private:
    QPointer<ColourPicker> picker_;
};

// One colour of a picker's drop-down, named by it: an item of the list of
// colours, whose place readers tell, selected while the picker holds it.
class SwatchInterface final : public QAccessibleWidget {
public:
    SwatchInterface(QAbstractButton& swatch, QColor colour, ColourPicker& picker)
        : QAccessibleWidget(&swatch, QAccessible::ListItem), colour_(colour), picker_(&picker)
    {
    }

    // The name says the colour's number too, which the tooltip repeats.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return {};
        return kind == QAccessible::Name ? fromGb18030(colourInWords(toColour(colour_)))
                                         : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = picker_ && picker_->colour() == colour_;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<QAbstractButton*>(widget())->click();
    }

private:
    QColor colour_;
    QPointer<ColourPicker> picker_;
};

// A picker's drop-down, the list of its colours, named as the picker is and
// read as its child, not the pop-up's: a reader moving between the picker
// and its colours then stays within the window and does not name it again.
class ChoicesInterface final : public QAccessibleWidget {
public:
    ChoicesInterface(QWidget& choices, ColourPicker& picker)
        : QAccessibleWidget(&choices, QAccessible::List), picker_(&picker)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QAccessibleInterface* picker = picker_ ? QAccessible::queryAccessibleInterface(picker_) : nullptr;
        return kind == QAccessible::Name && picker ? picker->text(kind) : QAccessibleWidget::text(kind);
    }

    QAccessibleInterface* parent() const override
    {
        return picker_ ? QAccessible::queryAccessibleInterface(picker_) : QAccessibleWidget::parent();
    }

private:
    QPointer<ColourPicker> picker_;
};

QAccessibleInterface* forPicker(QWidget& widget)
{
    ColourPicker* picker = ColourPicker::owning(widget);
    if (!picker)
        return nullptr;
    if (&widget == &picker->choices())
        return new ChoicesInterface(widget, *picker);
    const auto colour = picker->choiceColour(widget);
    auto* swatch = qobject_cast<QAbstractButton*>(&widget);
    return colour && swatch ? new SwatchInterface(*swatch, *colour, *picker) : nullptr;
}

QAccessibleInterface* forWindow(LiveWindow& window, QWidget& widget)
{
    const ControlDescription* element = window.elementOf(widget);
    if (!element)
        return nullptr;
    switch (window.accessibility().role(*element)) {
    case AccessibleRole::ComboBox:
        if (auto* picker = dynamic_cast<ColourPicker*>(&widget))
            return new PickerInterface(window, *picker, *element);
        return new DescribedWidget(window, widget, *element);
    case AccessibleRole::Frame:
    case AccessibleRole::Grouping:
    case AccessibleRole::Graphic:
    case AccessibleRole::StaticText: return new DescribedWidget(window, widget, *element);
    default:
        // Qt's own interfaces for its buttons and edit boxes,
        // which the window names as it builds them.
        return nullptr;
    }
}

QAccessibleInterface* describe(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* window = dynamic_cast<LiveWindow*>(widget->window()))
        return forWindow(*window, *widget);
    return forPicker(*widget);
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}

void tellScreenReaders(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    for (const auto change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(&widget, change);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace qqam
