/*
 * Ties the runtime's window to a Qt widget that may be destroyed before it. The widget's events,
 * menus, keys and drags come back through lambdas to the base class, and its destruction is
 * reported as the closing. The guarded pointer then reads null, which the queries allow for;
 * moveTo, show and close need the window still open.
 */
#include "runtime/qt/tracked_window.h"

#include "runtime/qt/fonts.h"

#include <QScreen>

namespace qqam {
namespace {

Rect toRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

} // namespace

TrackedWindow::TrackedWindow(const WindowDescription& description, WindowEvents& events, QWidget* owner, bool modal,
                             AccessibleTexts texts)
    : RuntimeWindow(description, events),
      widget_(new LiveWindow(
          description, [this](const ControlDescription& element, int event) { raiseEvent(element, event); }, texts,
          WindowInput{.askMenu = [this](Identifier element, MenuPlace place) { return askMenu(element, place); },
                      .pressKey = [this](KeyChord chord,
                                         std::optional<ControlKind> focusKind) { return pressKey(chord, focusKind); },
                      .beginDrag = [this](Identifier element) { return beginDrag(element); }}))
{
    widget_->setFont(windowDefaultFont());
    // Setting a parent without flags would reset them and turn the window into a child inside its
    // owner, so its flags are passed along.
    if (owner)
        widget_->setParent(owner, widget_->windowFlags());
    widget_->setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    QObject::connect(widget_, &QObject::destroyed, widget_, [this] { reportClosing(); });
}

TrackedWindow::~TrackedWindow()
{
    if (!widget_)
        return;
    // The lambda on this signal uses this object, whose end has begun, so it is cut off before the
    // delete that would set it off.
    QObject::disconnect(widget_, &QObject::destroyed, nullptr, nullptr);
    delete widget_.data();
}

LiveControl* TrackedWindow::control(Identifier element) const { return widget_ ? widget_->control(element) : nullptr; }

bool TrackedWindow::runDialog(Identifier element)
{
    LiveControl* dialog = control(element);
    return dialog && dialog->runDialog(*widget_, saveFolders());
}

Rect TrackedWindow::frame() const
{
    if (isShown())
        return toRect(widget_->frameGeometry());
    // Until the window manager has framed it, the described frame around
    // the client area stands in for the real one.
    const Rect& described = description().ownElement().rect;
    // Only the size is surely the described one: the place is the widget's own while it exists.
    const QPoint place = widget_ ? widget_->pos() : QPoint(described.left, described.top);
    return {place.x(), place.y(), described.width, described.height};
}

Rect TrackedWindow::workArea() const
{
    const QScreen* screen = widget_ ? widget_->screen() : nullptr;
    return screen ? toRect(screen->availableGeometry()) : Rect{};
}

void TrackedWindow::moveTo(ScreenPoint place) { widget_->move(place.left, place.top); }

void TrackedWindow::show() { widget_->show(); }

void TrackedWindow::close() { widget_->close(); }

} // namespace qqam
