#pragma once

#include "model/model.h"

#include <string>
#include <string_view>

namespace qqam {

// An http or https address with a host: the only kind of address the program
// hands to a browser, never a file, a program or another scheme.
bool isWebAddress(Text address);

// What a user is told, in UTF-8, where no browser opened a web address: the
// address itself, in a line of its own to copy into a browser elsewhere.
inline constexpr std::string_view kNoBrowserTitle = "网页没有打开";
std::string noBrowserText(Text address);

} // namespace qqam
