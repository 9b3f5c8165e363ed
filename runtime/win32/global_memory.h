#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace qqam {

// A movable global block holding a copy of `bytes`, as the clipboard and OLE
// data transfer take them; nothing when memory runs out. The caller owns it
// until it hands it over.
HGLOBAL globalCopy(std::string_view bytes);

// What a global block holds, whole.
std::optional<std::string> globalBytes(HGLOBAL memory);

// The format the system registers under `name` ("PNG"), 0 on failure.
UINT registeredFormat(const wchar_t* name);

} // namespace qqam
