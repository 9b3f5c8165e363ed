#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/text_window.h"
#include "support/test_runtime.h"

#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace qqam {
namespace {

using namespace testing;

constexpr int kRounds = 1000;
constexpr int kWarmUpRounds = 100;
constexpr long kMegabyte = 1024 * 1024;
// Generous, as Qt's pixmap cache fills towards its 10 MB limit with the file
// dialog's icons over the first few hundred saves; a file dialog or a window
// left behind at each save would still pass it.
constexpr long kAllowedGrowth = 20 * kMegabyte;

long residentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct Editor {
    Identifier window;
    Identifier edit;
    Identifier saveButton;
};

const Editor kEditors[] = {
    {中国心窗口::window, 中国心窗口::编辑框1, 中国心窗口::按钮1},
    {纯文字窗口::window, 纯文字窗口::编辑框1, 纯文字窗口::按钮1},
};

class Endurance : public RuntimeTest {
protected:
    Endurance() : RuntimeTest(programWindows())
    {
        for (const Editor& editor : kEditors)
            load(editor.window);
    }

    // Ten keystrokes that end where they began, then a save.
    void round(int number)
    {
        const Editor& editor = kEditors[number % 2];
        auto& editBox = static_cast<QLineEdit&>(widget(editor.window, editor.edit));
        typeText(editBox, qs("木ab国c"));
        for (int key = 0; key < 5; ++key)
            QTest::keyClick(&editBox, Qt::Key_Backspace);
        saveThrough(editor.window, editor.saveButton, folder.path(QString::number(number % 4) + ".bmp"));
    }

    ScratchDirectory folder;
};

TEST_F(Endurance, TenThousandKeystrokesAndAThousandSavesLeaveMemoryBounded)
{
    for (int number = 0; number < kWarmUpRounds; ++number)
        round(number);
    const long warm = residentBytes();
    for (int number = kWarmUpRounds; number < kRounds; ++number)
        round(number);
    const long growth = residentBytes() - warm;
    std::printf("resident memory after warm-up: %.1f MB, growth over %d more rounds: %.2f MB\n",
                double(warm) / kMegabyte, kRounds - kWarmUpRounds, double(growth) / kMegabyte);
    RecordProperty("resident_growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, kAllowedGrowth);
    EXPECT_EQ(runtime.outstandingValues(), 0);
}

} // namespace
} // namespace qqam
