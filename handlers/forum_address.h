#pragma once

#include "model/model.h"

namespace qqam {

// The maker's discussion forum, which both editors open.
inline constexpr Text ForumAddress = "https://forum.hemu-club.org/";

} // namespace qqam
