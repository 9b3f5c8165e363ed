#include "support/test_runtime.h"
#include "support/url_recorder.h"

namespace qqam {
namespace {

using namespace testing;

class WebAddress : public RuntimeTest {
protected:
    WebAddress() : RuntimeTest(Program{}) {}

    UrlRecorder browser;
};

TEST_F(WebAddress, OpensHttpAndHttpsAddresses)
{
    EXPECT_TRUE(runtime.openWebAddress("https://example.org/forum"));
    EXPECT_TRUE(runtime.openWebAddress("http://example.org/"));
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://example.org/forum")));
}

TEST_F(WebAddress, RefusesEverythingElse)
{
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.org/", "/usr/bin/xterm",
          "example.org", "", "https://", "http:// spaced.org"})
        EXPECT_FALSE(runtime.openWebAddress(address)) << address;
    EXPECT_TRUE(browser.opened.isEmpty());
}

} // namespace
} // namespace qqam
