/*
 * Gives XDG_RUNTIME_DIR a folder of the user's own under the temporary folder, unless it already
 * has a value.
 */
#include "runtime/qt/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <pwd.h>
#include <unistd.h>

namespace qqam {

void nameRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd* user = getpwuid(geteuid());
    // A user without an account entry goes by number: with /tmp and user 1000, the folder is
    // /tmp/runtime-1000.
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + name));
}

} // namespace qqam
