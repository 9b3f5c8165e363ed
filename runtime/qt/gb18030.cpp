#include "runtime/qt/gb18030.h"

#include "runtime/gb18030_codec.h"

namespace qqam {

QString fromGb18030(Text text)
{
    // QString::fromStdU16String would take a leading U+FEFF or U+FFFE for a
    // byte order mark; a text that starts with one keeps it.
    const std::u16string decoded = decodeGb18030(text);
    return QString(reinterpret_cast<const QChar*>(decoded.data()), qsizetype(decoded.size()));
}

std::string toGb18030(const QString& text)
{
    return encodeGb18030(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

QString displayText(Text text)
{
    QString shown = fromGb18030(text);
    shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\r'), QChar::LineSeparator);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

} // namespace qqam
