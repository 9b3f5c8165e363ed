#pragma once

#include "runtime/core/colour_grid.h"
#include "runtime/qt/kinds/live_control.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

class QMenu;
class QToolButton;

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
    // Opens the drop-down with the keyboard at the current colour.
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
    // The arrow keys in the drop-down.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDropDown();
    void chooseInDialog();
    void popUp();
    bool arrowKey(int from, int key);
    bool pointerMoved(int over, QPoint at);
    int swatchIndex(const QObject* object) const;
    QToolButton& swatchAt(int index) const;
    void highlight(colour_grid::Highlight to);
    // The swatch of the colour the picker holds, else the first.
    int currentSwatch() const;

    QColor colour_;
    RaiseEvent raise_;
    QMenu* dropDown_;
    QWidget* choices_ = nullptr;
    QAction* otherColour_ = nullptr;
    colour_grid::Highlight highlight_;
    QPoint pointerAtOpening_;
};

} // namespace qqam
