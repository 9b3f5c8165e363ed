#pragma once

#include "model/model.h"

#include <optional>

namespace qqam {

// What one editor saves: its window, the window's save dialog, the preview
// control whose picture is saved, and the dialog kind to set before showing.
struct ExportTarget {
    Identifier window = 0;
    Identifier dialog = 0;
    Identifier source = 0;
    ControlKind sourceKind = ControlKind::PictureBox;
    std::optional<DialogKind> dialogKind;
};

// Asks for a file name and writes the preview, exactly as it shows, there as
// a BMP file. Reports nothing: a cancel or a failed write leaves all as it was.
void ExportAvatar(const ExportTarget& target);

} // namespace qqam
