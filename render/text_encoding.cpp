#include "render/text_encoding.h"

#include "runtime/qt/gb18030.h"

#include <QStringDecoder>

namespace qqam::render {

bool isUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

bool isGb18030(std::string_view bytes)
{
    // The mapping is one to one, so only a malformed or unmapped sequence,
    // which decodes to U+FFFD, fails to come back as the same bytes.
    return toGb18030(fromGb18030(bytes)) == bytes;
}

QString decoded(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Gb18030)
        return fromGb18030(bytes);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace qqam::render
