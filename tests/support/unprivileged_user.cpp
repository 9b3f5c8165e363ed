#include "support/unprivileged_user.h"

#include <QProcess>
#include <unistd.h>

namespace qqam::testing {
namespace {

constexpr int kNobody = 65534;

} // namespace

QStringList asUnprivilegedUser(const QStringList& command)
{
    if (::geteuid() != 0)
        return command;
    const QString id = QString::number(kNobody);
    return QStringList{QStringLiteral("setpriv"), "--reuid=" + id, "--regid=" + id, QStringLiteral("--clear-groups")} +
           command;
}

std::optional<QString> whyNoUnprivilegedUser()
{
    // Asked of a program that cannot fail, so that a saver's own failure
    // is never taken for the machine's.
    QStringList probe = asUnprivilegedUser({QStringLiteral("true")});
    QProcess process;
    process.start(probe.takeFirst(), probe);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return "no program runs as user " + QString::number(kNobody) + " here: " +
               QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
    return std::nullopt;
}

} // namespace qqam::testing
