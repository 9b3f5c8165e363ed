#include "runtime/qt/kinds/colour_picker.h"

#include "runtime/core/colour_grid.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/standard_colours.h"
#include "runtime/qt/accessibility.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/kinds/builders.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QWidgetAction>

namespace qqam {
namespace {

QIcon swatch(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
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
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    int index = 0;
    for (const QRgb rgb : kStandardColours) {
        const QColor colour(rgb);
        auto* button = new QToolButton(grid);
        button->setIcon(swatch(colour));
        button->setAutoRaise(true);
        button->setToolTip(colour.name());
        connect(button, &QToolButton::clicked, this, [this, colour] {
            dropDown_->close();
            choose(colour);
        });
        const colour_grid::Cell cell = colour_grid::cellOf(index);
        layout->addWidget(button, cell.row, cell.column);
        ++index;
    }
    auto* action = new QWidgetAction(dropDown_);
    action->setDefaultWidget(grid);
    dropDown_->addAction(action);
    dropDown_->addSeparator();
    dropDown_->addAction(QString::fromUtf8("其他颜色…"), this, [this] { chooseInDialog(); });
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
    colour_ = toQColor(Colour(*colour)).value_or(colour_);
    update();
    tellScreenReaders(*this);
}

void ColourPicker::choose(const QColor& colour)
{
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
    for (QObject* holder = widget.parent(); holder; holder = holder->parent())
        if (auto* picker = dynamic_cast<ColourPicker*>(holder))
            return picker;
    return nullptr;
}

void ColourPicker::openDropDown() { dropDown_->popup(mapToGlobal(QPoint(0, height()))); }

void ColourPicker::chooseInDialog()
{
    const QColor chosen = QColorDialog::getColor(colour_, window());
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
    painter.fillRect(field.adjusted(1, 1, -1, -1), colour_);
}

void ColourPicker::mousePressEvent(QMouseEvent*) { openDropDown(); }

void ColourPicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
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
