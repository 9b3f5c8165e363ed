#pragma once

#include <QString>
#include <system_error>

class QWidget;

namespace qqam {

// Tells the user which avatar could not be saved and the system's words for
// why, in a box modal to (owner) that the caller does not wait for.
void tellSaveFailure(QWidget* owner, const QString& fileName, std::error_code reason);

} // namespace qqam
