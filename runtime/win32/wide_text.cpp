/*
 * Converts between the program's byte encodings, GB18030 for its texts and UTF-8 for its messages,
 * and the UTF-16 of the wide Windows functions. GB18030 goes through the program's codec, UTF-8
 * through the system's converters.
 */
#include "runtime/win32/wide_text.h"

#include "runtime/core/line_breaks.h"
#include "runtime/gb18030/gb18030_codec.h"

#include <windows.h>

namespace qqam {

// wchar_t is a UTF-16 code unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring toWide(Text text)
{
    const std::u16string units = decodeGb18030(text);
    return {units.begin(), units.end()};
}

std::string fromWide(std::wstring_view text)
{
    const std::u16string units(text.begin(), text.end());
    return encodeGb18030(units);
}

std::wstring wideFromUtf8(std::string_view text)
{
    // The first call, without a buffer, returns the number of units needed, and the second fills
    // them. The length is passed explicitly, so no terminating null is counted; an empty text
    // makes both return 0 and gives an empty string.
    std::wstring wide(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    return wide;
}

std::string utf8FromWide(std::wstring_view text)
{
    std::string utf8(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                                     nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), int(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::wstring displayText(Text text, bool oneLine)
{
    const std::u16string shown = withLineBreaks(text, oneLine ? u" " : u"\r\n");
    return {shown.begin(), shown.end()};
}

} // namespace qqam
