#pragma once

#include <string>

namespace qqam {

// The user's Pictures folder as the shell knows it (it may have been moved or
// redirected); empty where the shell has none.
std::wstring picturesFolder();

} // namespace qqam
