#pragma once

#include "runtime/qt/kinds/live_control.h"

#include <QColor>
#include <QWidget>

class QMenu;

namespace qqam {

// Shows its current colour; a click drops down the standard colours and an
// entry for the full colour dialog. Only the user's choice raises event 0.
class ColourPicker : public QWidget, public LiveControl {
public:
    ColourPicker(const ColourPickerFields& fields, QWidget& parent, RaiseEvent raise);

    std::optional<Value> read(int number) const override;
    void write(int number, const Value& value) override;
    QWidget* widget() override { return this; }

    QColor colour() const { return colour_; }
    // What a choice in the drop-down or the colour dialog does.
    void choose(const QColor& colour);
    QMenu& dropDown() { return *dropDown_; }
    void openDropDown();
    // The swatches in the drop-down.
    QWidget& choices() { return *choices_; }
    // The colour of one of the swatches; nothing for another widget.
    std::optional<QColor> choiceColour(const QWidget& swatch) const;
    // The picker whose drop-down holds the widget, if any.
    static ColourPicker* owning(QWidget& widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillDropDown();
    void chooseInDialog();

    QColor colour_;
    RaiseEvent raise_;
    QMenu* dropDown_;
    QWidget* choices_ = nullptr;
};

} // namespace qqam
