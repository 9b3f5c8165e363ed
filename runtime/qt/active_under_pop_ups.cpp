#include "runtime/qt/active_under_pop_ups.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace qqam {

ActiveUnderPopUps::ActiveUnderPopUps()
{
    QCoreApplication::instance()->installEventFilter(this);
    // Focus that leaves a pop-up for nothing or for another window never comes back.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (!focus || (focus != underPopUp_ && focus->type() != Qt::Popup))
            underPopUp_.clear();
    });
}

// A menu that closes leaves the focus where it was, which Qt then does not
// tell: said again, a reader speaks where the person is back. A drop-down
// that gave the focus to its items has Qt tell its return.
void ActiveUnderPopUps::tellFocusBack()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus != focusUnderPopUp_ || !QAccessible::isActive())
        return;
    QAccessibleEvent told(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}

// A window's focus events tell Qt's widgets nothing they act on when they come
// from a pop-up's opening and closing (the widgets are told apart), only the readers.
bool ActiveUnderPopUps::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
        underPopUp_ = watched;
        focusUnderPopUp_ = QApplication::focusWidget();
        return true;
    }
    if (event->type() == QEvent::FocusIn && underPopUp_ == watched) {
        underPopUp_.clear();
        tellFocusBack();
        return true;
    }
    return false;
}

} // namespace qqam
