#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "support/test_runtime.h"

#include <QIcon>

namespace qqam {
namespace {

using namespace testing;

class ApplicationIcon : public RuntimeTest {
protected:
    ApplicationIcon() : RuntimeTest(programWindows()) {}
};

// Title bars, task bars and window switchers each ask for one of these.
TEST_F(ApplicationIcon, EveryWindowOffersTheSmallIconSizes)
{
    for (const Identifier window : {启动窗口::window, 中国心窗口::window, 纯文字窗口::window}) {
        const QList<QSize> sizes = load(window).windowIcon().availableSizes();
        for (const int side : {16, 32, 48})
            EXPECT_TRUE(sizes.contains(QSize(side, side))) << std::hex << window << std::dec << " lacks " << side;
    }
}

} // namespace
} // namespace qqam
