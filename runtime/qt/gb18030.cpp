#include "runtime/qt/gb18030.h"

#include "runtime/core/line_breaks.h"
#include "runtime/gb18030/gb18030_codec.h"

namespace qqam {

namespace {

// QString::fromStdU16String would take a leading U+FEFF or U+FFFE for a
// byte order mark; a text that starts with one keeps it.
QString toQString(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

} // namespace

QString fromGb18030(Text text) { return toQString(decodeGb18030(text)); }

std::string toGb18030(const QString& text)
{
    return encodeGb18030(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

QString displayText(Text text, QChar lineBreak)
{
    const char16_t unit = lineBreak.unicode();
    return toQString(withLineBreaks(text, std::u16string_view(&unit, 1)));
}

} // namespace qqam
