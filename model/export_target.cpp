/*
 * Looks up a window's avatar by linear search, null where it has none, and tells whether a control
 * is that avatar's preview or a direct child of it.
 */
#include "model/export_target.h"

#include <algorithm>

namespace qqam {

const ExportTarget* findAvatar(Avatars avatars, Identifier window)
{
    const auto found = std::ranges::find(avatars, window, &ExportTarget::window);
    return found == avatars.end() ? nullptr : &*found;
}

bool drawsAvatarText(Avatars avatars, Identifier window, const ControlDescription& control)
{
    const ExportTarget* avatar = findAvatar(avatars, window);
    return avatar && (control.id == avatar->source || control.parent == avatar->source);
}

} // namespace qqam
