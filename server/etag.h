#pragma once

#include <string>
#include <string_view>

namespace qqam::server {

// A strong entity tag for what `content` stands for, in quotes; the
// program's version is part of it, so a new drawing never hides behind an old tag.
std::string strongEtag(std::string_view content);

// Whether an If-None-Match header (a list of tags, or "*") names `etag`,
// compared weakly as RFC 9110 has it for If-None-Match.
bool noneMatchNames(std::string_view header, std::string_view etag);

} // namespace qqam::server
