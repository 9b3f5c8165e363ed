#pragma once

#include "model/model.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qqam {

// What one editor saves: its window, the window's save dialog, the preview
// control whose picture is saved, and the dialog kind to set before showing.
// The control it names is the window's preview wherever the avatar leaves
// the window: the save button, the clipboard, a drag.
struct ExportTarget {
    Identifier window = 0;
    Identifier dialog = 0;
    Identifier source = 0;
    ControlKind sourceKind = ControlKind::PictureBox;
    std::optional<DialogKind> dialogKind;
};

// The program's avatars, one per window that has one.
using Avatars = std::span<const ExportTarget>;

const ExportTarget* findAvatar(Avatars avatars, Identifier window);

// Whether the control draws text into its window's avatar: the preview
// itself, or a control laid on it.
bool drawsAvatarText(Avatars avatars, Identifier window, const ControlDescription& control);

} // namespace qqam
