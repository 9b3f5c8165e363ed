#include "runtime/qt/drag_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace qqam {
namespace {

QString namePrefix() { return QStringLiteral("qq-avatar-maker-"); }

// A folder itself, not a link to one, that this user owns.
bool ownFolder(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid();
}

} // namespace

QString dragFolderPattern()
{
    return QDir::tempPath() + QLatin1Char('/') + namePrefix() + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral("-XXXXXX");
}

std::vector<RunFolder> TemporaryRunFolders::list()
{
    std::vector<RunFolder> found;
    const QDir temporary(QDir::tempPath());
    const QStringList names =
        temporary.entryList({namePrefix() + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : names)
        if (const QString path = temporary.filePath(name); ownFolder(path))
            found.push_back({QFile::encodeName(path).toStdString(), name.mid(namePrefix().size()).toStdString()});
    return found;
}

bool TemporaryRunFolders::processRuns(ProcessId process)
{
    // Beyond pid_t a number would name a process group, and no process has it.
    if (process > ProcessId(std::numeric_limits<pid_t>::max()))
        return false;
    // A process of another user's that took the number answers EPERM: it runs.
    return kill(pid_t(process), 0) == 0 || errno == EPERM;
}

void TemporaryRunFolders::remove(const std::string& path)
{
    QDir(QFile::decodeName(QByteArray::fromStdString(path))).removeRecursively();
}

} // namespace qqam
