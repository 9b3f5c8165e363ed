#pragma once

#include <string>

namespace qqam {

// The user's Pictures folder as the shell knows it (it may have been moved or
// redirected), else the user's profile folder; empty where neither is known.
std::wstring picturesFolder();

} // namespace qqam
