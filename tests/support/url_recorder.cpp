/*
 * Registers itself with Qt for six URL schemes and lists each URL it receives, so tests can also
 * see when a scheme other than http or https was opened.
 */
#include "support/url_recorder.h"

#include <QDesktopServices>

namespace qqam::testing {
namespace {

constexpr const char* kSchemes[] = {"http", "https", "file", "javascript", "mailto", "ftp"};

} // namespace

UrlRecorder::UrlRecorder()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

UrlRecorder::~UrlRecorder()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UrlRecorder::open(const QUrl& url) { opened.append(url); }

} // namespace qqam::testing
