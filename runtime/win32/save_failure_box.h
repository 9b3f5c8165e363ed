#pragma once

#include "runtime/core/save_failure.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <system_error>

namespace qqam {

// Tells the user which avatar could not be saved and the system's words for
// why, in a message box owned by (owner); returns once the user closes it.
void tellSaveFailure(HWND owner, const std::wstring& fileName, const WriteResult& result);

// A failure told as a failed save is, in a box owned by (owner); UTF-8 texts.
void tellFailure(HWND owner, std::string_view title, std::string_view text);

// Windows' error codes, whose message() is the system's own words in the
// user's language, in UTF-8, as the program's messages are.
const std::error_category& windowsErrors();
std::error_code lastWindowsError(DWORD fallback);

} // namespace qqam
