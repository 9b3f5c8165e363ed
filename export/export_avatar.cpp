/*
 * Runs one save from start to end: the dialog, a snapshot of the source control, then the write
 * under the name the dialog holds.
 */
#include "export/export_avatar.h"

#include "runtime/core/property_numbers.h"
#include "runtime/core/services.h"

namespace qqam {

void ExportAvatar(const ExportTarget& target)
{
    // Without a dialogKind the kind in the dialog's description stands, as for kTextAvatar.
    if (target.dialogKind)
        WriteProperty(target.window, target.dialog, kDialogKind, Value{Integer(*target.dialogKind)});
    ShowDialog({target.window, target.dialog, ControlKind::CommonDialog});
    const Integer handle = GetWindowHandle({target.window, target.source, target.sourceKind});
    std::optional<ByteString> picture = TakeSnapshot(handle);
    std::optional<Value> fileName = ReadProperty(target.window, target.dialog, kDialogFileName);
    WriteToFile(fileName ? asText(*fileName) : Text{}, picture ? Bytes{*picture} : Bytes{});
    // Released only now, since the write still uses both values.
    if (fileName)
        ReleaseValue(std::move(*fileName));
    if (picture)
        ReleaseValue(std::move(*picture));
}

} // namespace qqam
