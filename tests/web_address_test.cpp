/*
 * Checks which addresses the runtime hands to the desktop and what the user sees when that fails.
 * A recorder stands in for the browser in the first two tests; the last leaves it out, so the
 * hand-over itself fails and the message box can be examined.
 */
#include "support/test_runtime.h"
#include "support/url_recorder.h"

#include "forms/heart_window.h"
#include "forms/program.h"

#include <QApplication>
#include <QMessageBox>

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
    // Some have a scheme that is not for the web, some have none, and the last two lack a usable
    // host. The recorder also takes file, javascript, mailto and ftp, so opening one of those
    // would be listed.
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.org/", "/usr/bin/xterm",
          "example.org", "", "https://", "http:// spaced.org"})
        EXPECT_FALSE(runtime.openWebAddress(address)) << address;
    EXPECT_TRUE(browser.opened.isEmpty());
}

// Offscreen, Qt has no browser to hand an address to.
class NoBrowser : public RuntimeTest {
protected:
    NoBrowser() : RuntimeTest(programWindows()) {}
};

TEST_F(NoBrowser, TellsTheUserTheAddressToCopy)
{
    LiveWindow& editor = load(中国心窗口::window);
    const char* address = "https://example.org/forum?id=1";
    EXPECT_FALSE(runtime.openWebAddress(address));
    // The box is looked for after the call has returned, so it must be shown without blocking.
    QMessageBox* box = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMessageBox*>(window); shown && shown->isVisible())
            box = shown;
    ASSERT_TRUE(box) << "nothing tells that no browser opened";
    EXPECT_EQ(box->parentWidget(), &editor);
    EXPECT_EQ(box->windowTitle(), qs("网页没有打开"));
    EXPECT_TRUE(box->text().endsWith(QStringLiteral("\n") + QLatin1String(address))) << box->text().toStdString();
    EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
    box->close();
}

} // namespace
} // namespace qqam
