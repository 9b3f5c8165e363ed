#include "runtime/win32/wide_text.h"

#include "runtime/gb18030_codec.h"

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
    const std::wstring wide = toWide(text);
    const std::wstring lineBreak = oneLine ? L" " : L"\r\n";
    std::wstring shown;
    shown.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n')
            ++i;
        if (wide[i] == L'\r' || wide[i] == L'\n')
            shown += lineBreak;
        else
            shown += wide[i];
    }
    return shown;
}

} // namespace qqam
