#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qqam::render {

// How the bytes of a batch's lines are read.
enum class TextEncoding { Utf8, Gb18030 };

bool isUtf8(std::string_view bytes);
// Every byte part of a GB18030 character, each character one that maps back
// to the same bytes.
bool isGb18030(std::string_view bytes);

QString decoded(std::string_view bytes, TextEncoding encoding);

} // namespace qqam::render
