#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QKeyEvent>
#include <QPushButton>

namespace qqam {
namespace {

class Button : public QPushButton, public LiveControl {
public:
    Button(const ButtonFields& fields, QWidget& parent, RaiseEvent raise)
        : QPushButton(displayText(fields.caption), &parent)
    {
        connect(this, &QPushButton::clicked, this, [raise = std::move(raise)] { raise(0); });
    }

    QWidget* widget() override { return this; }

protected:
    // Enter clicks the focused button as Space does, as under Windows; Qt
    // leaves it to buttons in dialogs.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

LiveControl* buildButton(const ControlDescription& description, QWidget& parent, RaiseEvent raise)
{
    return new Button(ownFields<ButtonFields>(description), parent, std::move(raise));
}

} // namespace qqam
