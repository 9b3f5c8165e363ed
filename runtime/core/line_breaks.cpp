/*
 * Decodes a caption to UTF-16 and swaps its line breaks for the caller's in one pass.
 */
#include "runtime/core/line_breaks.h"

#include "runtime/gb18030/gb18030_codec.h"

namespace qqam {

std::u16string withLineBreaks(Text caption, std::u16string_view lineBreak)
{
    const std::u16string text = decodeGb18030(caption);
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF counts once: the CR is skipped, so only the LF adds a break.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (text[i] == u'\r' || text[i] == u'\n')
            shown += lineBreak;
        else
            shown += text[i];
    }
    return shown;
}

} // namespace qqam
