#include "runtime/qt/gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace qqam {
namespace {

#ifdef Q_OS_WIN
// Qt on Windows converts through the system's code pages, which include GB18030.
constexpr UINT kGb18030CodePage = 54936;

QString decodeWithCodePage(Text text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(kGb18030CodePage, 0, text.data(), int(text.size()), nullptr, 0);
    QString result(size, Qt::Uninitialized);
    MultiByteToWideChar(kGb18030CodePage, 0, text.data(), int(text.size()),
                        reinterpret_cast<wchar_t*>(result.data()), size);
    return result;
}

std::string encodeWithCodePage(const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = WideCharToMultiByte(kGb18030CodePage, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(kGb18030CodePage, 0, wide, int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}
#endif

// One converter per direction and thread: opening one costs more than a
// keystroke's conversion. Each call converts a whole text, so no state may
// carry over from the one before.
QStringDecoder& gb18030Decoder()
{
    thread_local QStringDecoder decoder("GB18030");
    decoder.resetState();
    return decoder;
}

QStringEncoder& gb18030Encoder()
{
    thread_local QStringEncoder encoder("GB18030");
    encoder.resetState();
    return encoder;
}

} // namespace

QString fromGb18030(Text text)
{
    QStringDecoder& decoder = gb18030Decoder();
    if (!decoder.isValid()) {
#ifdef Q_OS_WIN
        return decodeWithCodePage(text);
#endif
    }
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

std::string toGb18030(const QString& text)
{
    QStringEncoder& encoder = gb18030Encoder();
    if (!encoder.isValid()) {
#ifdef Q_OS_WIN
        return encodeWithCodePage(text);
#endif
    }
    const QByteArray bytes = encoder.encode(text);
    return {bytes.constData(), std::size_t(bytes.size())};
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
