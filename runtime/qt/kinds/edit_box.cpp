#include "runtime/core/property_numbers.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/builders.h"

#include <QLineEdit>
#include <limits>

namespace qqam {
namespace {

class EditBox : public QLineEdit, public LiveControl {
public:
    EditBox(const EditBoxFields& fields, QWidget& parent, RaiseEvent raise) : QLineEdit(&parent)
    {
        // A pasted text arrives whole rather than cut at Qt's default limit.
        setMaxLength(std::numeric_limits<int>::max());
        applyFont(*this, fields.font);
        QPalette colours = palette();
        if (const auto text = toQColor(fields.text))
            colours.setColor(QPalette::Text, *text);
        if (const auto background = toQColor(fields.background))
            colours.setColor(QPalette::Base, *background);
        setPalette(colours);
        setText(fromGb18030(fields.content));
        // Opened to type a character, the box offers its text for replacing;
        // a click then puts the caret where it falls.
        selectAll();
        connect(this, &QLineEdit::textChanged, this, [raise = std::move(raise)] { raise(0); });
    }

    std::optional<Value> read(int number) const override
    {
        if (number != kEditBoxContent)
            return std::nullopt;
        return Value{toGb18030(text())};
    }

    void write(int number, const Value& value) override
    {
        if (number == kEditBoxContent)
            setText(fromGb18030(asText(value)));
    }

    QWidget* widget() override { return this; }
};

} // namespace

LiveControl* buildEditBox(const ControlDescription& description, QWidget& parent, RaiseEvent raise)
{
    return new EditBox(ownFields<EditBoxFields>(description), parent, std::move(raise));
}

} // namespace qqam
