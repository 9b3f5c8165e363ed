#pragma once

#include <functional>
#include <string>

namespace qqam {

// Opens a checked web address; tests record it instead.
using WebLauncher = std::function<bool(const std::wstring& address)>;

// The user's browser, through the shell.
bool openInBrowser(const std::wstring& address);

} // namespace qqam
