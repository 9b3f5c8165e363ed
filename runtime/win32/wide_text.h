#pragma once

#include "model/model.h"

#include <string>

// Texts cross into the Windows API here, as UTF-16 for its wide functions.
namespace qqam {

std::wstring toWide(Text text);
std::string fromWide(std::wstring_view text);

// The program's own messages are written in UTF-8.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// A caption as drawn: every line break a CR LF, or, for a one-line caption, a space.
std::wstring displayText(Text text, bool oneLine);

} // namespace qqam
