#pragma once

#include "render/avatar.h"
#include "render/avatar_request.h"
#include "server/query.h"

#include <string>

namespace qqam::server {

using render::Checked;

// The longest text taken, in UTF-16 code units as the edit boxes count
// characters. The editors' boxes take any length, and beyond a few
// characters the avatar shows only the middle of the line; a bound keeps a
// request's drawing time and the address that carries it small.
inline constexpr int kLongestText = 256;

// An avatar asked for over HTTP, and the request in canonical form: the
// same for every spelling of the same avatar ("red", "f00", "#ff0000").
struct AvatarQuery {
    render::Avatar avatar;
    std::string canonical;
};

// From the query of /heart.* or /text.*: text is required, colours and size
// take the editor's own where absent; `maxSize` bounds the size.
Checked<AvatarQuery> readAvatarQuery(render::AvatarKind kind, const Parameters& parameters, int maxSize);

} // namespace qqam::server
