#pragma once

#include <string>
#include <string_view>

// GB18030 is the program's byte encoding of texts: its GBK part covers the
// window descriptions, its four-byte part every other Unicode character, so
// whatever a user types survives the trip between controls. The mapping is
// GB18030-2022, one to one over all Unicode scalar values.
namespace qqam {

// Each malformed, truncated or unmapped byte sequence becomes one U+FFFD; a
// sequence broken off by a byte that cannot continue it stands for its first
// byte only, and decoding resumes at its second, so no character is swallowed.
std::u16string decodeGb18030(std::string_view bytes);
// The same, decoded to UTF-8, for the runtime's own messages.
std::string utf8FromGb18030(std::string_view bytes);

// A lone surrogate, which is no character and has no GB18030 code, becomes '?'.
std::string encodeGb18030(std::u16string_view text);

// One Unicode scalar value appended to UTF-8 text, which the conversions to
// UTF-8 from either of the program's other encodings share.
void appendUtf8(std::string& text, char32_t codePoint);

} // namespace qqam
