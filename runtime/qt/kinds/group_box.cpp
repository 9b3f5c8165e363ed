#include "runtime/qt/colours.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QGroupBox>

namespace qqam {
namespace {

class GroupBox : public QGroupBox, public LiveControl {
public:
    GroupBox(const GroupBoxFields& fields, QWidget& parent) : QGroupBox(displayText(fields.caption), &parent)
    {
        applyFont(*this, fields.font);
        QPalette colours = palette();
        if (const auto text = toQColor(fields.text))
            colours.setColor(QPalette::WindowText, *text);
        if (const auto background = toQColor(fields.background)) {
            colours.setColor(QPalette::Window, *background);
            setAutoFillBackground(true);
        }
        setPalette(colours);
    }

    QWidget* widget() override { return this; }
};

} // namespace

LiveControl* buildGroupBox(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new GroupBox(ownFields<GroupBoxFields>(description), parent);
}

} // namespace qqam
