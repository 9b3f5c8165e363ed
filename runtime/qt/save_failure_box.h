#pragma once

#include "runtime/core/save_failure.h"

#include <QString>
#include <string_view>
#include <system_error>

class QWidget;

namespace qqam {

// Tells the user which avatar could not be saved and the system's words for
// why, in a box modal to (owner) that the caller does not wait for.
void tellSaveFailure(QWidget* owner, const QString& fileName, const WriteResult& result);

// The same box with a title and text of the caller's, both UTF-8.
void tellFailure(QWidget* owner, std::string_view title, std::string_view text);

} // namespace qqam
