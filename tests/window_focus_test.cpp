/*
 * Checks keyboard focus in the program's Qt windows: where it starts, how Tab and Shift+Tab
 * travel, and which keys press a button. The fixtures load a window and then activate it, because
 * focusWidget and key events depend on an active window. Expected orders are lists of identifiers
 * that are turned into widgets just before comparison. The later tests cover the edit boxes'
 * opening selection and the look of a focused button.
 */
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "support/test_runtime.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace qqam {
namespace {

using namespace testing;

struct WindowStops {
    const char* name;
    Identifier window;
    // The tab stops, then the pictures, which readers reach after them; the
    // first one has the focus when the window opens.
    std::vector<Identifier> order;
    Identifier first;
};

const WindowStops kWindows[] = {
    {"Start", 启动窗口::window, {启动窗口::按钮1, 启动窗口::按钮2}, 启动窗口::按钮1},
    {"Heart",
     中国心窗口::window,
     {中国心窗口::颜色选择器1, 中国心窗口::按钮1, 中国心窗口::编辑框1, 中国心窗口::按钮2, 中国心窗口::图片框1},
     中国心窗口::编辑框1},
    {"Text",
     纯文字窗口::window,
     {纯文字窗口::编辑框1, 纯文字窗口::颜色选择器1, 纯文字窗口::颜色选择器2, 纯文字窗口::按钮1, 纯文字窗口::按钮2},
     纯文字窗口::编辑框1},
};

class WindowFocus : public RuntimeTest, public ::testing::WithParamInterface<WindowStops> {
protected:
    // Uses the real program's descriptions, so a change to a form's tab order shows up here.
    WindowFocus() : RuntimeTest(programWindows()) {}

    LiveWindow& open()
    {
        LiveWindow& live = load(GetParam().window);
        // ASSERT_TRUE can only be used in functions returning void, so a failed activation is
        // recorded here and the test carries on.
        EXPECT_TRUE(activate(live));
        return live;
    }

    // Where the focus goes after each key press, one press per tab stop.
    std::vector<QWidget*> walk(Qt::Key key)
    {
        std::vector<QWidget*> visited;
        // As many presses as there are stops bring the focus once round, back to where it began.
        // Each key goes to whichever widget has the focus at that moment, as real typing would.
        for (std::size_t step = 0; step < GetParam().order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    }

    std::vector<QWidget*> widgets(const std::vector<Identifier>& controls)
    {
        std::vector<QWidget*> found;
        for (const Identifier control : controls)
            found.push_back(&widget(GetParam().window, control));
        return found;
    }
};

TEST_P(WindowFocus, OpensWithTheFocusWhereTheUserTypes)
{
    open();
    EXPECT_EQ(QApplication::focusWidget(), &widget(GetParam().window, GetParam().first));
}

TEST_P(WindowFocus, TabGoesRoundInReadingOrder)
{
    const std::vector<Identifier>& order = GetParam().order;
    open();
    // The opening focus need not be the first stop: the Heart window opens in its edit box, third
    // in the list. Both walks therefore start from a set place.
    widget(GetParam().window, order.front()).setFocus(Qt::TabFocusReason);
    // For stops A, B, C, Tab from A visits B, C and then A again, which is the list turned by one.
    std::vector<Identifier> expected(order.begin() + 1, order.end());
    expected.push_back(order.front());
    EXPECT_EQ(walk(Qt::Key_Tab), widgets(expected));
}

TEST_P(WindowFocus, ShiftTabGoesRoundBackwards)
{
    const std::vector<Identifier>& order = GetParam().order;
    open();
    widget(GetParam().window, order.front()).setFocus(Qt::TabFocusReason);
    // Backwards from A the visits are C, B, A, so here the plain reversed list is right, without
    // turning it.
    const std::vector<Identifier> expected(order.rbegin(), order.rend());
    EXPECT_EQ(walk(Qt::Key_Backtab), widgets(expected));
}

// Test names may hold only ASCII letters, digits and underscores, so each entry carries a plain
// name beside its identifiers.
INSTANTIATE_TEST_SUITE_P(Windows, WindowFocus, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

struct Editor {
    const char* name;
    Identifier window;
    Identifier edit;
};

class OpeningCaret : public RuntimeTest, public ::testing::WithParamInterface<Editor> {
protected:
    OpeningCaret() : RuntimeTest(programWindows()) {}

    // The edit box, once its window is open and active.
    QLineEdit& open()
    {
        EXPECT_TRUE(activate(load(GetParam().window)));
        // The cast is to a reference, so a control that is not a QLineEdit throws std::bad_cast
        // instead of giving a null pointer.
        return dynamic_cast<QLineEdit&>(widget(GetParam().window, GetParam().edit));
    }
};

TEST_P(OpeningCaret, WhatIsTypedFirstReplacesTheOpeningText)
{
    QLineEdit& edit = open();
    ASSERT_TRUE(edit.hasFocus());
    // One letter can replace the whole text only if all of it was selected when the window opened.
    typeText(edit, QStringLiteral("A"));
    EXPECT_EQ(edit.text(), QStringLiteral("A"));
}

TEST_P(OpeningCaret, AClickAfterTheTextPutsTheCaretAtItsEnd)
{
    QLineEdit& edit = open();
    const QString opening = edit.text();
    // With an empty edit box, a caret at the end could not be told from one at the start.
    ASSERT_FALSE(opening.isEmpty());
    // The click lands three pixels inside the right edge, beyond the text, so it must drop the
    // opening selection and leave the caret behind the last character.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 3, edit.height() / 2));
    typeText(edit, QStringLiteral("A"));
    EXPECT_EQ(edit.text(), opening + QStringLiteral("A"));
}

INSTANTIATE_TEST_SUITE_P(Editors, OpeningCaret,
                         ::testing::Values(Editor{"Heart", 中国心窗口::window, 中国心窗口::编辑框1},
                                           Editor{"Text", 纯文字窗口::window, 纯文字窗口::编辑框1}),
                         [](const auto& info) { return std::string(info.param.name); });

class ButtonFocus : public RuntimeTest {
protected:
    ButtonFocus() : RuntimeTest(programWindows()) {}
};

TEST_F(ButtonFocus, FocusedButtonShowsItBeforeAnyKeyIsPressed)
{
    ASSERT_TRUE(activate(load(启动窗口::window)));
    QWidget& button = widget(启动窗口::window, 启动窗口::按钮1);
    ASSERT_TRUE(button.hasFocus());
    // The same button is pictured with and without the focus, and no key is pressed in between, so
    // a focus mark that waits for keyboard use would leave the two pictures equal.
    const QImage focused = button.grab().toImage();
    widget(启动窗口::window, 启动窗口::按钮2).setFocus(Qt::MouseFocusReason);
    ASSERT_FALSE(button.hasFocus());
    EXPECT_NE(button.grab().toImage(), focused);
}

struct ButtonKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Qt tells the main Return key from the keypad's Enter, so both need a case of their own.
const ButtonKey kButtonKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

class ButtonKeys : public RuntimeTest, public ::testing::WithParamInterface<ButtonKey> {
protected:
    ButtonKeys() : RuntimeTest(programWindows()) {}
};

TEST_P(ButtonKeys, ClickTheFocusedButton)
{
    ASSERT_TRUE(activate(load(启动窗口::window)));
    QWidget& button = widget(启动窗口::window, 启动窗口::按钮2);
    button.setFocus(Qt::TabFocusReason);
    // The text window must be closed beforehand, or finding it open after the key press would
    // prove nothing.
    ASSERT_EQ(runtime.liveWindow(纯文字窗口::window), nullptr);
    QTest::keyClick(&button, GetParam().key, GetParam().modifiers);
    EXPECT_NE(runtime.liveWindow(纯文字窗口::window), nullptr) << "the text editor did not open";
    // The other window must stay closed, which shows that the key reached this button and not its
    // neighbour.
    EXPECT_EQ(runtime.liveWindow(中国心窗口::window), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeys, ::testing::ValuesIn(kButtonKeys),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
