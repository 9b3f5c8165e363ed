#include "forms/program.h"
#include "forms/start_window.h"
#include "support/test_runtime.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace qqam {
namespace {

using namespace testing;
namespace start = 启动窗口;

// Rows of the picture that hold any dark pixel.
std::vector<int> inkedRows(const QImage& picture)
{
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                rows.push_back(y);
                break;
            }
    return rows;
}

class StartWindow : public RuntimeTest {
protected:
    StartWindow() : RuntimeTest(programWindows()) {}
};

TEST_F(StartWindow, CaptionIsTheProductTitle)
{
    EXPECT_EQ(load(start::window).windowTitle(), qs("禾木QQ头像制作"));
}

TEST_F(StartWindow, InformationTextKeepsItsTwoLineBreakPairs)
{
    load(start::window);
    const std::string caption = textOf(start::window, start::标签1, 8);
    EXPECT_EQ(caption.size(), 60u);
    EXPECT_EQ(caption, gb("可制作中国心头像与纯文字头像\r\n\r\n背景颜色与文字颜色可自行选择"));
}

TEST_F(StartWindow, InformationTextShowsTwoSentencesAroundAnEmptyLineCentred)
{
    load(start::window);
    const QImage picture = snapshotOf(widget(start::window, start::标签1));
    const std::vector<int> rows = inkedRows(picture);
    ASSERT_FALSE(rows.empty());
    const auto gap = std::adjacent_find(rows.begin(), rows.end(), [](int a, int b) { return b - a > 6; });
    ASSERT_NE(gap, rows.end()) << "the empty middle line is missing";
    EXPECT_EQ(std::adjacent_find(std::next(gap), rows.end(), [](int a, int b) { return b - a > 6; }), rows.end());

    int left = picture.width(), right = 0;
    for (int y : rows)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR(left, picture.width() - 1 - right, 3) << "the text is not centred";
}

TEST_F(StartWindow, HeartButtonStandsLeftOfTextButton)
{
    load(start::window);
    auto* heart = qobject_cast<QPushButton*>(&widget(start::window, start::按钮1));
    auto* text = qobject_cast<QPushButton*>(&widget(start::window, start::按钮2));
    ASSERT_TRUE(heart && text);
    EXPECT_EQ(heart->text(), qs("中国心制作"));
    EXPECT_EQ(text->text(), qs("纯文字制作"));
    EXPECT_EQ(heart->geometry(), QRect(20, 64, 100, 25));
    EXPECT_EQ(text->geometry(), QRect(128, 64, 100, 25));
}

TEST_F(StartWindow, ButtonsInsideTheFrameReceiveTheMouse)
{
    LiveWindow& window = load(start::window);
    for (const Identifier button : {start::按钮1, start::按钮2}) {
        QWidget& expected = widget(start::window, button);
        EXPECT_EQ(window.childAt(expected.geometry().center()), &expected) << std::hex << button;
    }
}

TEST_F(StartWindow, CreationSwitchesTheWholeProgramToTheThemedStyle)
{
    const QString classic = QApplication::style()->name();
    load(start::window);
    EXPECT_NE(QApplication::style()->name(), classic);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
}

} // namespace
} // namespace qqam
