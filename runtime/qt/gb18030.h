#pragma once

#include "model/model.h"

#include <QString>
#include <string>

// Texts cross into Qt here and nowhere else. GB18030 carries every Unicode
// character, so nothing a user types is lost on the way between controls.
namespace qqam {

QString fromGb18030(Text text);
std::string toGb18030(const QString& text);

// A caption as Qt draws it: each line break becomes `lineBreak`, by default
// the line separator that Qt's text layout breaks on.
QString displayText(Text text, QChar lineBreak = QChar::LineSeparator);

} // namespace qqam
