/*
 * Shows one colour in a combo-box frame and lets the user change it from a drop-down of standard
 * swatches or from Qt's colour dialog. The drop-down is built once, with the picker, and reused at
 * each opening. Its swatches and the menu send their events through eventFilter, which turns keys
 * and pointer moves into one highlight. A swatch clicked or a colour accepted in the dialog ends
 * in choose, which stores it and raises the event; write stores a colour without raising one.
 * Lookups rely on the swatches' layout order being that of kStandardColours.
 */
#include "runtime/qt/kinds/colour_picker.h"

#include "runtime/core/colour_grid.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/standard_colours.h"
#include "runtime/qt/accessibility.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/kinds/builders.h"

#include <QColorDialog>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

namespace qqam {
namespace {

QIcon swatch(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    // The one-pixel outline covers pixels 0 to 15, the picture's edge, so a white swatch still
    // shows. The temporary painter ends with this statement, before the picture is copied into the
    // icon.
    QPainter(&picture).drawRect(0, 0, 15, 15);
    return QIcon(picture);
}

} // namespace

ColourPicker::ColourPicker(const ColourPickerFields& fields, QWidget& parent, RaiseEvent raise)
    : QWidget(&parent), colour_(toQColor(fields.colour).value_or(Qt::black)), raise_(std::move(raise)),
      dropDown_(new QMenu(this))
{
    fillDropDown();
}

void ColourPicker::fillDropDown()
{
    auto* grid = new QWidget(dropDown_);
    choices_ = grid;
    // One highlight, the focus's, as strong for the keyboard as for the
    // pointer, which moves the focus as it moves (the style's own hover
    // mark was strong and the focus's a faint edge, on two swatches at once).
    grid->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; padding: 1px; }"
                                       "QToolButton:focus { border-color: palette(highlight); }"));
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    int index = 0;
    for (const QRgb rgb : kStandardColours) {
        const QColor colour(rgb);
        auto* button = new QToolButton(grid);
        button->setIcon(swatch(colour));
        // Without tracking, moves would arrive only while a mouse button is held, and the
        // highlight would not follow the pointer.
        button->setMouseTracking(true);
        button->setToolTip(colour.name());
        connect(button, &QToolButton::clicked, this, [this, colour] {
            // The menu closes first, so the event's handler, which choose runs, does not start
            // under an open pop-up.
            dropDown_->close();
            choose(colour);
        });
        button->installEventFilter(this);
        const colour_grid::Cell cell = colour_grid::cellOf(index);
        layout->addWidget(button, cell.row, cell.column);
        ++index;
    }
    auto* action = new QWidgetAction(dropDown_);
    action->setDefaultWidget(grid);
    dropDown_->addAction(action);
    dropDown_->addSeparator();
    otherColour_ = dropDown_->addAction(QString::fromUtf8("其他颜色…"), this, [this] { chooseInDialog(); });
    dropDown_->installEventFilter(this);
}

// The swatch's place in the grid, or -1 for anything else, such as the menu, which shares the
// event filter.
int ColourPicker::swatchIndex(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->parentWidget() == choices_ ? choices_->layout()->indexOf(widget) : -1;
}

QToolButton& ColourPicker::swatchAt(int index) const
{
    return *static_cast<QToolButton*>(choices_->layout()->itemAt(index)->widget());
}

void ColourPicker::highlight(colour_grid::Highlight to)
{
    highlight_ = to;
    if (to.item == colour_grid::kOtherColours) {
        // The menu itself takes the keyboard here, so Enter reaches it and triggers the active
        // row.
        dropDown_->setFocus(Qt::TabFocusReason);
        dropDown_->setActiveAction(otherColour_);
        return;
    }
    // The menu's item that holds the grid has no words of its own: made
    // active, it would take the readers' focus on every key, before the swatch.
    if (dropDown_->activeAction() == otherColour_)
        dropDown_->setActiveAction(nullptr);
    swatchAt(to.item).setFocus(Qt::TabFocusReason);
}

bool ColourPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Moves over the menu outside the grid come with index -1 and change nothing.
    if (event->type() == QEvent::MouseMove)
        return pointerMoved(swatchIndex(watched), static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int from = swatchIndex(watched);
    // Enter on a swatch is a click. With the menu focused, `from` is -1 and Enter falls through
    // arrowKey unhandled, back to the menu.
    if (from >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        swatchAt(from).click();
        return true;
    }
    return arrowKey(from, key);
}

// A pointer that rests where the drop-down opens has chosen nothing: the
// highlight stays the keyboard's until the pointer moves.
bool ColourPicker::pointerMoved(int over, QPoint at)
{
    if (over >= 0 && at != pointerAtOpening_)
        highlight(colour_grid::highlightOf(over));
    // The move is not consumed: the swatch or the menu still handles it.
    return false;
}

namespace {

std::optional<colour_grid::Step> stepOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return colour_grid::Step::Left;
    case Qt::Key_Right: return colour_grid::Step::Right;
    case Qt::Key_Up: return colour_grid::Step::Up;
    case Qt::Key_Down: return colour_grid::Step::Down;
    case Qt::Key_Home: return colour_grid::Step::First;
    case Qt::Key_End: return colour_grid::Step::Last;
    case Qt::Key_Tab: return colour_grid::Step::Next;
    case Qt::Key_Backtab: return colour_grid::Step::Previous;
    default: return std::nullopt;
    }
}

} // namespace

// `from`: the swatch with the keyboard, else -1: the menu has it, on the
// dialog's row or, opened by the mouse, on nothing yet.
bool ColourPicker::arrowKey(int from, int key)
{
    const auto step = stepOf(key);
    if (!step)
        return false;
    // The focus is the truth about where the keyboard is, so highlight_ is brought in line with it
    // before the step. On the dialog's row only the item is set; the rest of highlight_ stays as
    // the last step left it.
    if (from >= 0)
        highlight_ = colour_grid::highlightOf(from);
    else if (dropDown_->activeAction() == otherColour_)
        highlight_.item = colour_grid::kOtherColours;
    else {
        // The first key after opening by mouse only shows the current colour: Right lands on it,
        // and a second Right moves on.
        highlight(colour_grid::highlightOf(currentSwatch()));
        return true;
    }
    highlight(colour_grid::step(highlight_, *step));
    return true;
}

// The mask drops the alpha that rgb() adds, so red compares as 0x00ff0000, not 0xffff0000. A
// colour that is not a standard one gives the first swatch, so the result is always a usable
// index.
int ColourPicker::currentSwatch() const
{
    const auto found = std::ranges::find(kStandardColours, colour_.rgb() & RGB_MASK);
    return found == kStandardColours.end() ? 0 : int(found - kStandardColours.begin());
}

std::optional<Value> ColourPicker::read(int number) const
{
    if (number != kColourPickerColour)
        return std::nullopt;
    return Value{Integer(toColour(colour_))};
}

void ColourPicker::write(int number, const Value& value)
{
    const auto colour = number == kColourPickerColour ? asInteger(value) : std::nullopt;
    if (!colour)
        return;
    // A value that stands for no colour leaves the present one.
    colour_ = toQColor(Colour(*colour)).value_or(colour_);
    update();
    tellScreenReaders(*this);
}

void ColourPicker::choose(const QColor& colour)
{
    // Stored before the event is raised, so a handler that reads the property gets the new colour.
    // The dialog may return a colour in another model, such as HSV, hence toRgb.
    colour_ = colour.toRgb();
    update();
    tellScreenReaders(*this);
    raise_(0);
}

std::optional<QColor> ColourPicker::choiceColour(const QWidget& swatch) const
{
    // Swatches stand in the grid in the order of the standard colours.
    const int index = swatch.parentWidget() == choices_ ? choices_->layout()->indexOf(&swatch) : -1;
    if (index < 0 || std::size_t(index) >= kStandardColours.size())
        return std::nullopt;
    return QColor(kStandardColours[std::size_t(index)]);
}

ColourPicker* ColourPicker::owning(QWidget& widget)
{
    // The search starts at the parent, so a swatch finds its picker through the grid and the menu,
    // while a picker passed in does not find itself.
    for (QObject* holder = widget.parent(); holder; holder = holder->parent())
        if (auto* picker = dynamic_cast<ColourPicker*>(holder))
            return picker;
    return nullptr;
}

void ColourPicker::popUp()
{
    // Taken before the menu shows, as pointerMoved compares against it any move that the opening
    // itself brings.
    pointerAtOpening_ = QCursor::pos();
    dropDown_->popup(mapToGlobal(QPoint(0, height())));
}

void ColourPicker::openDropDown()
{
    // Given before the pop-up shows, the focus lands on the current colour
    // at once, not first on the swatch the last opening left it on.
    swatchAt(currentSwatch()).setFocus(Qt::PopupFocusReason);
    popUp();
    // Setting the focus alone leaves highlight_ and an active dialog row as they were; this brings
    // both in line.
    highlight(colour_grid::highlightOf(currentSwatch()));
}

void ColourPicker::chooseInDialog()
{
    const QColor chosen = QColorDialog::getColor(colour_, window());
    // A cancelled dialog returns an invalid colour: nothing changes and no event is raised.
    if (chosen.isValid())
        choose(chosen);
}

void ColourPicker::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    option.initFrom(this);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Inset by a pixel on each side, so the fill stays clear of the frame the style drew.
    painter.fillRect(field.adjusted(1, 1, -1, -1), colour_);
}

// Opened by mouse, the drop-down gets no highlight; arrowKey places it at the first step key.
void ColourPicker::mousePressEvent(QMouseEvent*) { popUp(); }

void ColourPicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Down opens only with Alt, as in a combo box; alone it goes on to QWidget like any other key.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4 ||
        (key == Qt::Key_Down && event->modifiers() & Qt::AltModifier))
        openDropDown();
    else
        QWidget::keyPressEvent(event);
}

LiveControl* buildColourPicker(const ControlDescription& description, QWidget& parent, RaiseEvent raise)
{
    return new ColourPicker(ownFields<ColourPickerFields>(description), parent, std::move(raise));
}

} // namespace qqam
