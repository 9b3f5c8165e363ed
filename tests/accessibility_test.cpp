#include "forms/accessible_texts.h"
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "runtime/core/focus_order.h"
#include "runtime/core/property_numbers.h"
#include "support/test_runtime.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <vector>

namespace qqam {
namespace {

using namespace testing;

class Accessible : public RuntimeTest {
protected:
    Accessible() : RuntimeTest(programWindows(), accessibleTexts())
    {
        // The program's windows are drawn in the style that the start window switches on.
        load(启动窗口::window);
    }

    QAccessibleInterface& interfaceOf(Identifier window, Identifier control)
    {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget(window, control));
        EXPECT_TRUE(found);
        return *found;
    }
};

struct Editor {
    Identifier window;
    Identifier save;
};

const Editor kEditors[] = {{中国心窗口::window, 中国心窗口::按钮1}, {纯文字窗口::window, 纯文字窗口::按钮1}};

TEST_F(Accessible, CtrlSSavesAsTheSaveButtonDoes)
{
    ScratchDirectory folder;
    for (const Editor& editor : kEditors) {
        LiveWindow& live = load(editor.window);
        ASSERT_TRUE(activate(live));
        const QImage clicked = saveThrough(editor.window, editor.save, folder.path("clicked.bmp"));
        ASSERT_FALSE(clicked.isNull());
        // The dialog has gone; the editor has the keyboard again, as the user sees it.
        ASSERT_TRUE(activate(live));
        answerNextFileDialog(folder.path("keyed.bmp"));
        QTest::keyClick(&live, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(decodeBmp(readFile(folder.path("keyed.bmp"))), clicked);
        EXPECT_EQ(runtime.outstandingValues(), 0);
        live.close();
    }
}

TEST_F(Accessible, APickerOpensAndChoosesThroughItsActions)
{
    load(纯文字窗口::window);
    QAccessibleInterface& picker = interfaceOf(纯文字窗口::window, 纯文字窗口::颜色选择器1);
    EXPECT_EQ(picker.role(), QAccessible::ComboBox);
    EXPECT_EQ(picker.text(QAccessible::Name), qs("背景颜色"));
    EXPECT_EQ(picker.text(QAccessible::Description), qs("红色 #ff0000"));
    ASSERT_TRUE(picker.actionInterface());
    picker.actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QAccessibleInterface* choices = picker.child(0);
    ASSERT_TRUE(choices);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !choices->state().invisible; }));
    QAccessibleInterface* blue = nullptr;
    for (int index = 0; index < choices->childCount(); ++index)
        if (choices->child(index)->text(QAccessible::Name) == qs("蓝色 #0000ff"))
            blue = choices->child(index);
    ASSERT_TRUE(blue);
    EXPECT_EQ(choices->childCount(), 20);
    EXPECT_EQ(picker.child(1)->text(QAccessible::Name), qs("其他颜色…"));
    blue->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(integerOf(纯文字窗口::window, 纯文字窗口::颜色选择器1, kColourPickerColour), 0x00FF0000);
    EXPECT_EQ(picker.text(QAccessible::Description), qs("蓝色 #0000ff"));
    EXPECT_EQ(interfaceOf(纯文字窗口::window, 纯文字窗口::标签1).text(QAccessible::Description),
              qs("文字“木”，文字颜色 白色 #ffffff，背景颜色 蓝色 #0000ff"));
}

TEST_F(Accessible, ThePreviewFollowsTheEditBox)
{
    load(中国心窗口::window);
    // The window opens with the edit box's text selected, for typing over.
    typeText(widget(中国心窗口::window, 中国心窗口::编辑框1), qs("心"));
    QAccessibleInterface& preview = interfaceOf(中国心窗口::window, 中国心窗口::图片框1);
    EXPECT_EQ(preview.role(), QAccessible::Graphic);
    EXPECT_EQ(preview.text(QAccessible::Description), qs("红心上有五颗黄星，文字“心”，文字颜色 紫罗兰色 #9000ff"));
    EXPECT_EQ(interfaceOf(中国心窗口::window, 中国心窗口::透明标签1).text(QAccessible::Name), qs("心"));
}

struct ArrowWalk {
    std::vector<Qt::Key> keys; // after Space opens the drop-down at the current colour
    Colour chosen;
};

// From violet, top right of the five-by-four grid.
const ArrowWalk kArrowWalks[] = {
    {{Qt::Key_Down, Qt::Key_Left, Qt::Key_Return}, 0x0000FFFF},             // yellow, row 2 column 4
    {{Qt::Key_Right, Qt::Key_Return}, 0x00000000},                           // round to the row's start: black
    {{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Space}, 0x00808080}, // grey, row 1 column 2
    // Down past the last row reaches "其他颜色…"; Up comes back to the column it left.
    {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 0x00004080},
    // Up from the first row goes round through "其他颜色…" to the last row.
    {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Home, Qt::Key_Right, Qt::Key_Return}, 0x00808080},
    {{Qt::Key_End, Qt::Key_Return}, 0x00004080},
};

TEST_F(Accessible, TheDropDownFollowsTheArrowKeysAsTheGridShows)
{
    for (const ArrowWalk& walk : kArrowWalks) {
        LiveWindow& live = load(中国心窗口::window);
        ASSERT_TRUE(activate(live));
        QWidget& picker = widget(中国心窗口::window, 中国心窗口::颜色选择器1);
        picker.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&picker, Qt::Key_Space);
        for (const Qt::Key key : walk.keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(integerOf(中国心窗口::window, 中国心窗口::颜色选择器1, kColourPickerColour), walk.chosen);
        EXPECT_EQ(integerOf(中国心窗口::window, 中国心窗口::透明标签1, kTransparentLabelProperties.textColour),
                  walk.chosen);
        live.close();
    }
}

// Every control that takes the keyboard looks different while it has it.
TEST_F(Accessible, EveryFocusableControlShowsTheFocus)
{
    for (const WindowDescription* description : programWindows()) {
        LiveWindow& live = load(description->id);
        ASSERT_TRUE(activate(live));
        const auto stops = tabOrder(*description);
        for (std::size_t index = 0; index < stops.size(); ++index) {
            QWidget& control = widget(description->id, stops[index]->id);
            QWidget& other = widget(description->id, stops[(index + 1) % stops.size()]->id);
            other.setFocus(Qt::TabFocusReason);
            const QImage without = control.grab().toImage();
            control.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(control.hasFocus());
            const QImage with = control.grab().toImage();
            int changed = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    changed += with.pixel(x, y) != without.pixel(x, y);
            // A cue, not a blink of the caret: a line along at least one side.
            EXPECT_GE(changed, std::min(with.width(), with.height()))
                << std::hex << description->id << " " << stops[index]->id;
        }
        live.close();
    }
}

} // namespace
} // namespace qqam
