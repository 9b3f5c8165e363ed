#pragma once

#include <windows.h>

#include <string>
#include <system_error>

namespace qqam {

// Tells the user which avatar could not be saved and the system's words for
// why, in a message box owned by (owner); returns once the user closes it.
void tellSaveFailure(HWND owner, const std::wstring& fileName, std::error_code reason);

} // namespace qqam
