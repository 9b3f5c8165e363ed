#include "export/export_avatar.h"

#include "runtime/core/services.h"

namespace qqam {
namespace {

constexpr int kDialogKindProperty = 8;
constexpr int kFileNameProperty = 10;

} // namespace

void ExportAvatar(const ExportTarget& target)
{
    if (target.dialogKind)
        WriteProperty(target.window, target.dialog, kDialogKindProperty, Value{Integer{*target.dialogKind}});
    ShowDialog({target.window, target.dialog, ControlKind::CommonDialog});
    const Integer handle = GetWindowHandle({target.window, target.source, target.sourceKind});
    std::optional<ByteString> picture = TakeSnapshot(handle);
    std::optional<Value> fileName = ReadProperty(target.window, target.dialog, kFileNameProperty);
    WriteToFile(fileName ? asText(*fileName) : Text{}, picture ? Bytes{*picture} : Bytes{});
    if (fileName)
        ReleaseValue(std::move(*fileName));
    if (picture)
        ReleaseValue(std::move(*picture));
}

} // namespace qqam
