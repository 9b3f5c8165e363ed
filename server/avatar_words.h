#pragma once

#include "render/avatar.h"

#include <string>

namespace qqam::server {

// The avatar as the editor's preview describes it to screen readers, in
// UTF-8: "红心上有五颗黄星，文字“爱”，文字颜色 紫罗兰色 #9000ff". Safe on any thread.
std::string avatarInWords(const render::Avatar& avatar);

} // namespace qqam::server
