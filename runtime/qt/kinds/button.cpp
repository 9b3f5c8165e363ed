#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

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
};

} // namespace

LiveControl* buildButton(const ControlDescription& description, QWidget& parent, RaiseEvent raise)
{
    return new Button(ownFields<ButtonFields>(description), parent, std::move(raise));
}

} // namespace qqam
