/*
 * Keeps a dialog's settings between showings, with the file name and the proposed name held apart.
 */
#include "runtime/core/dialog_settings.h"

#include "runtime/core/property_numbers.h"

namespace qqam {

// proposal_ copies fileName_, so it must stay declared after it.
DialogSettings::DialogSettings(const CommonDialogFields& fields)
    : fields_(fields), fileName_(fields.fileName), proposal_(fileName_)
{
}

std::optional<Value> DialogSettings::read(int number) const
{
    if (number == kDialogKind)
        return Value{Integer(fields_.kind)};
    if (number == kDialogFileName)
        return Value{fileName_};
    return std::nullopt;
}

// A kind that is not an integer keeps the old one; writing the file name also replaces the
// proposal.
void DialogSettings::write(int number, const Value& value)
{
    if (number == kDialogKind)
        fields_.kind = DialogKind(asInteger(value).value_or(Integer(fields_.kind)));
    else if (number == kDialogFileName)
        proposal_ = fileName_ = asText(value);
}

bool DialogSettings::showable() const { return fields_.kind == DialogKind::Save || fields_.kind == DialogKind::Open; }

} // namespace qqam
