/*
 * Offers a dialog's kind and file name as numbered properties; a written file name also becomes
 * the proposal, while other numbers read as nothing and are ignored on writing.
 */
#include "runtime/dialog_settings.h"

namespace qqam {
namespace {

constexpr int kDialogKind = 8;
constexpr int kFileName = 10;

} // namespace

DialogSettings::DialogSettings(const CommonDialogFields& fields)
    : fields_(fields), fileName_(fields.fileName), proposal_(fileName_)
{
}

std::optional<Value> DialogSettings::read(int number) const
{
    if (number == kDialogKind)
        return Value{Integer(fields_.kind)};
    if (number == kFileName)
        return Value{fileName_};
    return std::nullopt;
}

void DialogSettings::write(int number, const Value& value)
{
    // A value that is no integer keeps the current kind.
    if (number == kDialogKind)
        fields_.kind = DialogKind(asInteger(value).value_or(Integer(fields_.kind)));
    else if (number == kFileName)
        proposal_ = fileName_ = asText(value);
}

bool DialogSettings::showable() const { return fields_.kind == DialogKind::Save || fields_.kind == DialogKind::Open; }

} // namespace qqam
