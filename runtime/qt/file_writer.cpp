#include "runtime/qt/file_writer.h"

#include "runtime/qt/gb18030.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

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

bool replaceAtomically(const QString& name, Bytes data)
{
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

bool folderTakesNoNewFiles(const QFileInfo& target)
{
    return ::access(QFile::encodeName(target.absolutePath()).constData(), W_OK) != 0;
}

// The old content stays until the room for the new one is there, and a
// shorter picture leaves no tail of the longer one behind.
bool rewriteInPlace(const QString& name, Bytes data)
{
    // Opened without truncating: a failed reservation leaves the file as it was.
    const int handle = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    QFile file;
    if (!file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    const qint64 size = qint64(data.size());
    const qint64 oldSize = file.size();
    if (size > oldSize && ::posix_fallocate(handle, 0, off_t(size)) != 0) {
        file.resize(oldSize);
        return false;
    }
    return file.write(data.data(), size) == size && file.flush() && file.resize(size) &&
           ::fdatasync(handle) == 0;
}

} // namespace

bool writeFileAtomically(Text fileName, Bytes data)
{
    const QString name = fromGb18030(fileName);
    const QFileInfo target(name);
    if (name.isEmpty() || isReadOnlyFile(target))
        return false;
    if (replaceAtomically(name, data))
        return true;
    // Where the atomic replace writes through a link, so does the rewrite.
    const QFileInfo real(target.canonicalFilePath());
    return real.isFile() && folderTakesNoNewFiles(real) && rewriteInPlace(real.filePath(), data);
}

} // namespace qqam
