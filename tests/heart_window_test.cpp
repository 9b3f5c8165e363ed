/*
 * Drives the heart avatar editor through its real widgets and checks the outcome in the label's
 * properties, the rendered preview and the saved bitmap. The fixture loads the window anew for
 * each test, and the helpers look controls up in it by identifier. Text flows from the edit box to
 * the label, the chosen colour goes to the label too, and a save writes the picture box as it
 * looks with the label on it.
 */
#include "handlers/forum_address.h"
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "runtime/qt/kinds/colour_picker.h"
#include "runtime/qt/snapshot.h"
#include "support/pictures.h"
#include "support/test_runtime.h"
#include "support/url_recorder.h"

#include <QApplication>
#include <QAbstractButton>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qqam {
namespace {

using namespace testing;
using namespace 中国心窗口;

class HeartWindow : public RuntimeTest {
protected:
    HeartWindow() : RuntimeTest(programWindows()) { load(window); }

    QLineEdit& editBox() { return static_cast<QLineEdit&>(widget(window, 编辑框1)); }
    ColourPicker& picker() { return static_cast<ColourPicker&>(widget(window, 颜色选择器1)); }
    QImage preview() { return snapshotOf(widget(window, 图片框1)); }
    std::string caption() { return textOf(window, 透明标签1, 8); }

    QImage saveAt(const QString& path) { return saveThrough(window, 按钮1, path); }

    ScratchDirectory folder;
};

// The lower right of the box, where the character lies.
const QRect kCharacterArea(16, 18, 24, 22);

TEST_F(HeartWindow, OpensWithAVioletKaiCharacterOnTheHeart)
{
    EXPECT_EQ(editBox().text(), qs("木"));
    const QFontInfo editFont(editBox().font());
    // QFontInfo reports the font actually resolved, so a missing typeface fails here even if it
    // was requested.
    EXPECT_EQ(editFont.pixelSize(), 19);
    EXPECT_TRUE(editFont.family().contains(QStringLiteral("UKai"))) << editFont.family().toStdString();
    EXPECT_EQ(picker().colour(), QColor(144, 0, 255));

    const QFontInfo labelFont(widget(window, 透明标签1).font());
    EXPECT_EQ(labelFont.pixelSize(), 21);
    EXPECT_TRUE(labelFont.bold());
    const QImage picture = preview();
    EXPECT_GT(countPixels(picture, kCharacterArea, isViolet), 25);
    // Columns 0 to 15, ending just where kCharacterArea begins at 16.
    EXPECT_EQ(countPixels(picture, QRect(0, 0, 16, 40), isViolet), 0) << "the character lies on the lower right";
}

struct EditCase {
    const char* name;
    const char* typed;
};

// Names the case in test listings.
void PrintTo(const EditCase& value, std::ostream* out) { *out << value.name; }

// The emoji and outside_gbk characters lie beyond U+FFFF: two UTF-16 units each in the edit box
// and four bytes each in the GB18030 caption.
const EditCase kEdits[] = {
    {"one_character", "爱"},       {"several_characters", "中国加油"}, {"empty", ""},
    {"emoji", "😀"},               {"outside_gbk", "𠀀𪚥"},           {"ascii", "Qq 1"},
};

class HeartEditing : public HeartWindow, public ::testing::WithParamInterface<EditCase> {};

TEST_P(HeartEditing, TypedContentBecomesTheCaptionExactly)
{
    editBox().clear();
    typeText(editBox(), qs(GetParam().typed));
    EXPECT_EQ(caption(), gb(GetParam().typed));
}

TEST_P(HeartEditing, PastedContentBecomesTheCaptionExactly)
{
    QApplication::clipboard()->setText(qs(GetParam().typed));
    // The selection makes the paste replace the opening text; with the empty clipboard it is what
    // gets the box cleared.
    editBox().selectAll();
    editBox().paste();
    EXPECT_EQ(caption(), gb(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(Heart, HeartEditing, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeartWindow, DeletingAndUndoingFollowAtOnce)
{
    editBox().setFocus();
    QTest::keyClick(&editBox(), Qt::Key_End);
    QTest::keyClick(&editBox(), Qt::Key_Backspace);
    EXPECT_EQ(caption(), "");
    // No key event accompanies this, so the caption has to follow the text itself.
    editBox().undo();
    EXPECT_EQ(caption(), gb("木"));
}

TEST_F(HeartWindow, ColourChoiceChangesOnlyTheTextColour)
{
    picker().choose(QColor(0, 128, 0));
    // Green is the middle byte whether red or blue comes lowest; the yellow test below settles the
    // order.
    EXPECT_EQ(integerOf(window, 透明标签1, 11), 0x00008000);
    EXPECT_EQ(caption(), gb("木"));
    const QImage picture = preview();
    EXPECT_EQ(countPixels(picture, isViolet), 0);
    EXPECT_GT(countPixels(picture, kCharacterArea, [](const QColor& p) { return p == QColor(0, 128, 0); }), 10);
}

TEST_F(HeartWindow, ColourChosenInTheDropDownReachesThePreview)
{
    picker().dropDown().popup(QPoint(0, 0));
    const auto swatches = picker().dropDown().findChildren<QAbstractButton*>();
    const auto yellow = std::ranges::find_if(
        swatches, [](const QAbstractButton* swatch) { return swatch->toolTip() == QStringLiteral("#ffff00"); });
    ASSERT_NE(yellow, swatches.end());
    QTest::mouseClick(*yellow, Qt::LeftButton);
    // Red is the lowest byte: #ffff00 has red FF, green FF and blue 00, giving 0x0000FFFF, where
    // the opposite order would give 0x00FFFF00.
    EXPECT_EQ(integerOf(window, 透明标签1, 11), 0x0000FFFF);
}

TEST_F(HeartWindow, SavedAvatarIsTheFortyPixelHeartWithItsCharacter)
{
    const QImage avatar = saveAt(folder.path("heart.bmp"));
    ASSERT_EQ(avatar.size(), QSize(40, 40));
    EXPECT_TRUE(isHeartRed(avatar.pixelColor(20, 20)));
    EXPECT_GT(countPixels(avatar, QRect(0, 0, 20, 20), isYellow), 5) << "the stars";
    // The fourth corner, (39, 39), is left out because it belongs to kCharacterArea.
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39)})
        EXPECT_TRUE(isWhite(avatar.pixelColor(corner))) << corner.x() << "," << corner.y();
    EXPECT_GT(countPixels(avatar, kCharacterArea, isViolet), 25);
    EXPECT_TRUE(readFile(folder.path("heart.bmp")) == snapshotBmp(widget(window, 图片框1)).value());
}

TEST_F(HeartWindow, NoLabelPixelShowsOutsideTheBox)
{
    const QImage client = snapshotOf(*widget(window, 图片框1).window());
    const QRect box = widget(window, 图片框1).geometry();
    // QRect::right() is the last column inside, so + 1 starts outside: a box 40 wide at left 10
    // ends at 49 and the strip covers 50 to 53.
    const QRect beyond(box.right() + 1, box.top(), 4, box.height() + 4);
    EXPECT_EQ(countPixels(client, beyond, isViolet), 0);
    EXPECT_EQ(countPixels(client, QRect(box.left(), box.bottom() + 1, box.width() + 4, 3), isViolet), 0);
}

TEST_F(HeartWindow, EmptyContentSavesThePlainHeart)
{
    editBox().clear();
    const QImage avatar = saveAt(folder.path("plain.bmp"));
    // Hidden only after the save, so equality shows that an empty label paints nothing over the
    // heart.
    widget(window, 透明标签1).hide();
    EXPECT_EQ(avatar, preview());
    EXPECT_EQ(countPixels(avatar, isViolet), 0);
}

TEST_F(HeartWindow, EverySaveSetsTheSaveDialogKindAgain)
{
    for (const char* name : {"first.bmp", "second.bmp"}) {
        // Clearing the kind before each round proves that the save sets it every time and not only
        // once.
        runtime.writeProperty(window, 通用对话框1, 8, Integer{0});
        saveAt(folder.path(QString::fromLatin1(name)));
        EXPECT_EQ(integerOf(window, 通用对话框1, 8), 1);
        EXPECT_TRUE(QFileInfo::exists(folder.path(QString::fromLatin1(name))));
    }
}

TEST_F(HeartWindow, SaveDialogProposesTheDescribedNameAndTitle)
{
    QString title, proposed;
    // The click below blocks in the dialog's own event loop, so this must be queued first; it runs
    // once that loop spins. reject() then ends the loop without saving.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        // Object name inside Qt's own dialog; a native one has no such child.
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    QTest::mouseClick(&widget(window, 按钮1), Qt::LeftButton);
    EXPECT_EQ(title, qs("我的中国心:禾木网友俱乐部出品"));
    EXPECT_EQ(proposed, qs("我的中国心"));
}

TEST_F(HeartWindow, ForumButtonOpensTheForumAndChangesNothing)
{
    UrlRecorder browser;
    const QImage before = preview();
    QTest::mouseClick(&widget(window, 按钮2), Qt::LeftButton);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(QString::fromLatin1(ForumAddress.data(), qsizetype(ForumAddress.size()))));
    EXPECT_EQ(preview(), before);
    EXPECT_EQ(editBox().text(), qs("木"));
}

TEST_F(HeartWindow, StartButtonOpensAnotherIndependentEditorAtEveryClick)
{
    load(启动窗口::window);
    // Taken before the click, because afterwards the same identifier yields the newest window.
    LiveWindow* first = runtime.liveWindow(window);
    auto* open = qobject_cast<QPushButton*>(&widget(启动窗口::window, 启动窗口::按钮1));
    QTest::mouseClick(open, Qt::LeftButton);
    LiveWindow* second = runtime.liveWindow(window);
    ASSERT_NE(first, second);
    EXPECT_FALSE(second->isModal());

    auto* secondEdit = static_cast<QLineEdit*>(second->control(编辑框1)->widget());
    secondEdit->setText(qs("二"));
    // What is typed first replaces the opening character.
    typeText(*first->control(编辑框1)->widget(), qs("一"));
    // The older window is edited last, so a handler that wrote to the newest one would have
    // overwritten 二 by now.
    EXPECT_EQ(first->control(透明标签1)->read(8), Value{gb("一")});
    EXPECT_EQ(second->control(透明标签1)->read(8), Value{gb("二")});
}

} // namespace
} // namespace qqam
