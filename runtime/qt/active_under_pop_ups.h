#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qqam {

// The X server gives the keyboard focus to a pop-up (a drop-down, a context
// menu) as it opens and back to the window under it as it closes, while that
// window stays the active one throughout. Qt tells screen readers of each move
// as the window's activation, and a reader then speaks the window's name
// where it should speak the pop-up's highlighted item, or the control the
// focus returned to. Installed on the application, this keeps both moves
// from them; a window that loses the focus to another's stays told.
class ActiveUnderPopUps : public QObject {
public:
    ActiveUnderPopUps();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellFocusBack();

    // The window whose focus a pop-up holds, until it has it back.
    QPointer<QObject> underPopUp_;
    // Where the focus was in it then.
    QPointer<QWidget> focusUnderPopUp_;
};

} // namespace qqam
