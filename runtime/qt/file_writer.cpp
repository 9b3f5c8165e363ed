#include "runtime/qt/file_writer.h"

#include "runtime/qt/gb18030.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qqam {
namespace {

// The mode bits alone: "writable by the current user" is always true for an administrator.
constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// Checked by permission bits as well, since an administrator may write
// anything and would otherwise replace a file its owner marked read-only.
bool isReadOnlyFile(const QFileInfo& target)
{
    return target.exists() && (!target.isFile() || !(target.permissions() & kAnyWrite));
}

} // namespace

bool writeFileAtomically(Text fileName, Bytes data)
{
    const QString name = fromGb18030(fileName);
    if (name.isEmpty() || isReadOnlyFile(QFileInfo(name)))
        return false;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The data must reach the file before commit(): commit() flushes too, but
    // renames the file over the old one even when that flush fails, as it
    // does on a full disk, and would leave the old one truncated.
    if (file.write(data.data(), qint64(data.size())) != qint64(data.size()) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace qqam
