/*
 * Frames a window's pictures while they hold the focus and links them into the tab chain. One
 * event filter, installed on the child widgets that exist at construction, moves a single frame
 * about; it knows a picture by its role and by the exact Qt::TabFocus policy that joinTabChain
 * sets.
 */
#include "runtime/qt/picture_focus.h"

#include "runtime/qt/live_window.h"

#include <QEvent>
#include <QFocusFrame>

namespace qqam {

PictureFocus::PictureFocus(LiveWindow& window) : QObject(&window), window_(window), frame_(new QFocusFrame(&window))
{
    frame_->hide();
    for (QWidget* part : window.findChildren<QWidget*>())
        part->installEventFilter(this);
}

void PictureFocus::joinTabChain(QWidget* last)
{
    for (const ControlDescription* picture : window_.accessibility().pictures()) {
        LiveControl* live = window_.control(picture->id);
        if (!live)
            continue;
        QWidget* shown = live->widget();
        shown->setFocusPolicy(Qt::TabFocus);
        if (last)
            QWidget::setTabOrder(last, shown);
        // Each picture is linked to the one before it. With a null `last`, the first picture is
        // linked to nothing and the second follows it.
        last = shown;
    }
}

bool PictureFocus::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Only a picture takes the focus without a frame of its own.
        if (widget && widget->focusPolicy() == Qt::TabFocus && window_.elementOf(*widget) &&
            window_.accessibility().role(*window_.elementOf(*widget)) == AccessibleRole::Graphic)
            frame_->setWidget(widget);
        break;
    case QEvent::FocusOut:
        if (widget == frame_->widget())
            frame_->setWidget(nullptr);
        break;
    default: break;
    }
    // False lets the event go on to its widget, which still handles its own focus.
    return false;
}

} // namespace qqam
