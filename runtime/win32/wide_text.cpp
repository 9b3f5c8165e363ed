#include "runtime/win32/wide_text.h"

#include "runtime/core/line_breaks.h"
#include "runtime/gb18030/gb18030_codec.h"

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

std::wstring displayText(Text text, bool oneLine)
{
    const std::u16string shown = withLineBreaks(text, oneLine ? u" " : u"\r\n");
    return {shown.begin(), shown.end()};
}

} // namespace qqam
