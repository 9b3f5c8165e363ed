#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qqam::testing {

// The unprivileged user is nobody (65534), whom the tests hand files to.

// Why no program can run here as the unprivileged user (a container that
// refuses setuid, say); nothing where one can, or where the tests are not
// root and so run it as themselves.
std::optional<QString> whyNoUnprivilegedUser();

// The program and arguments that run (command) as the unprivileged user
// when the tests are root, and as they are otherwise.
QStringList asUnprivilegedUser(const QStringList& command);

} // namespace qqam::testing
