#include "model/export_target.h"

#include <algorithm>

namespace qqam {

const ExportTarget* findAvatar(Avatars avatars, Identifier window)
{
    const auto found = std::ranges::find(avatars, window, &ExportTarget::window);
    return found == avatars.end() ? nullptr : &*found;
}

} // namespace qqam
