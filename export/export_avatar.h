#pragma once

#include "model/export_target.h"

namespace qqam {

// Asks for a file name and writes the preview, exactly as it shows, there as
// a BMP file. Reports nothing: a cancel or a failed write leaves all as it was.
void ExportAvatar(const ExportTarget& target);

} // namespace qqam
