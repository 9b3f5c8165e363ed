/*
 * Loads the start window from the program's own windows and compares the live widgets with the
 * description they are built from: title, texts, rectangles, stacking and style. Captions are
 * stored as GB18030 bytes, so captionOf() decodes them before they are compared with Qt strings.
 * The layout of the information text is judged from a snapshot, where dark pixels stand for ink.
 * Each test loads the window itself before it looks up a widget.
 */
#include "forms/program.h"
#include "forms/start_window.h"
#include "model/lookup.h"
#include "runtime/core/property_numbers.h"
#include "runtime/qt/gb18030.h"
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
                // One dark pixel is enough, so each row is listed once and in ascending order,
                // which the search for gaps relies on.
                break;
            }
    return rows;
}

// What the start window's description holds: the window is checked against
// it, not against a copy of its texts and rectangles.
const ControlDescription& described(Identifier element) { return *findElement(start::description, element); }

QString captionOf(const ControlDescription& element)
{
    // Windows and buttons keep the caption in field types of their own; any other element passed
    // here must have CaptionFields.
    if (const auto* window = std::get_if<WindowFields>(&element.own))
        return fromGb18030(window->caption);
    if (const auto* button = std::get_if<ButtonFields>(&element.own))
        return fromGb18030(button->caption);
    return fromGb18030(ownFields<CaptionFields>(element).caption);
}

QRect rectOf(const ControlDescription& element)
{
    return {element.rect.left, element.rect.top, element.rect.width, element.rect.height};
}

class StartWindow : public RuntimeTest {
protected:
    StartWindow() : RuntimeTest(programWindows()) {}
};

TEST_F(StartWindow, CaptionIsTheProductTitle)
{
    EXPECT_EQ(load(start::window).windowTitle(), captionOf(start::description.ownElement()));
}

TEST_F(StartWindow, InformationTextKeepsItsTwoLineBreakPairs)
{
    load(start::window);
    const std::string caption = textOf(start::window, start::标签1, kLabelCaption);
    EXPECT_EQ(caption, ownFields<CaptionFields>(described(start::标签1)).caption);
    const auto pairs = caption.find("\r\n\r\n");
    ASSERT_NE(pairs, std::string::npos) << "the empty line between the sentences is missing";
    EXPECT_GT(pairs, 0u);
    // pairs + 4 skips the two breaks just found. Searching raw bytes works because no byte of a
    // multi-byte GB18030 character equals CR or LF.
    EXPECT_EQ(caption.find('\n', pairs + 4), std::string::npos) << "more than two line breaks";
    EXPECT_EQ(caption.find('\r', pairs + 4), std::string::npos) << "more than two line breaks";
}

TEST_F(StartWindow, InformationTextShowsTwoSentencesAroundAnEmptyLineCentred)
{
    load(start::window);
    const QImage picture = snapshotOf(widget(start::window, start::标签1));
    const std::vector<int> rows = inkedRows(picture);
    ASSERT_FALSE(rows.empty());
    // Finds the last row before the first jump of more than 6: rows 10, 11, 18 give 11. Smaller
    // jumps count as gaps inside a line of text. The search after it must find no second jump.
    const auto gap = std::adjacent_find(rows.begin(), rows.end(), [](int a, int b) { return b - a > 6; });
    ASSERT_NE(gap, rows.end()) << "the empty middle line is missing";
    EXPECT_EQ(std::adjacent_find(std::next(gap), rows.end(), [](int a, int b) { return b - a > 6; }), rows.end());

    // Starting values beyond both ends, so the first dark pixel sets left and right.
    int left = picture.width(), right = 0;
    for (int y : rows)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Compares the empty columns on both sides: in a width of 100, ink from 20 to 79 leaves 20 and
    // 100 - 1 - 79 = 20.
    EXPECT_NEAR(left, picture.width() - 1 - right, 3) << "the text is not centred";
}

TEST_F(StartWindow, HeartButtonStandsLeftOfTextButton)
{
    load(start::window);
    auto* heart = qobject_cast<QPushButton*>(&widget(start::window, start::按钮1));
    auto* text = qobject_cast<QPushButton*>(&widget(start::window, start::按钮2));
    // qobject_cast gives null for a widget that is no push button, so this comes before any use.
    ASSERT_TRUE(heart && text);
    EXPECT_EQ(heart->text(), captionOf(described(start::按钮1)));
    EXPECT_EQ(text->text(), captionOf(described(start::按钮2)));
    EXPECT_EQ(heart->geometry(), rectOf(described(start::按钮1)));
    EXPECT_EQ(text->geometry(), rectOf(described(start::按钮2)));
    EXPECT_EQ(heart->y(), text->y()) << "the buttons stand on one line";
    // right() is the last column inside the button, x + width - 1, so buttons that touch still
    // pass.
    EXPECT_LT(heart->geometry().right(), text->x()) << "the heart's button stands left of the text's";
}

TEST_F(StartWindow, ButtonsInsideTheFrameReceiveTheMouse)
{
    LiveWindow& window = load(start::window);
    for (const Identifier button : {start::按钮1, start::按钮2}) {
        QWidget& expected = widget(start::window, button);
        // childAt() returns the topmost child at a point, so a frame stacked above a button would
        // come back in its place. The point is in the parent's coordinates, which fit only if the
        // buttons are direct children of the window.
        EXPECT_EQ(window.childAt(expected.geometry().center()), &expected) << std::hex << button;
    }
}

TEST_F(StartWindow, CreationSwitchesTheWholeProgramToTheThemedStyle)
{
    // The style belongs to the whole application, so it is read before the load; the test needs it
    // not to be fusion already.
    const QString classic = QApplication::style()->name();
    load(start::window);
    EXPECT_NE(QApplication::style()->name(), classic);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
}

} // namespace
} // namespace qqam
