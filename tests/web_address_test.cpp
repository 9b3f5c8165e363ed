#include "support/test_runtime.h"

#include <QDesktopServices>
#include <QUrl>

namespace qqam {
namespace {

using namespace testing;

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class WebAddress : public RuntimeTest {
protected:
    WebAddress() : RuntimeTest(Program{})
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    ~WebAddress() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    UrlRecorder recorder;
};

TEST_F(WebAddress, OpensHttpAndHttpsAddresses)
{
    EXPECT_TRUE(runtime.openWebAddress("https://example.org/forum"));
    EXPECT_TRUE(runtime.openWebAddress("http://example.org/"));
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0], QUrl(QStringLiteral("https://example.org/forum")));
}

TEST_F(WebAddress, RefusesEverythingElse)
{
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.org/", "/usr/bin/xterm",
          "example.org", "", "https://", "http:// spaced.org"})
        EXPECT_FALSE(runtime.openWebAddress(address)) << address;
    EXPECT_TRUE(recorder.opened.isEmpty());
}

} // namespace
} // namespace qqam

#include "web_address_test.moc"
