/*
 * Drives the preview's copy and save-as commands through the real menus, keys, clipboard and file
 * dialogs. Each test starts with both editors loaded and an empty clipboard. A save test first
 * schedules an answer with answerNextDialog, then starts the command; the answer runs from the
 * event loop while the dialog is open, notes what it showed and closes it. The test then checks
 * those notes, the written file or the message box.
 */
#include "forms/avatars.h"
#include "forms/program.h"
#include "runtime/core/save_failure.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/pictures_folder.h"
#include "support/test_runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

namespace qqam {
namespace {

using namespace testing;

// What the next save dialog showed when it opened: its title, folder, name and file types.
struct DialogSeen {
    QString title;
    QString folder;
    QStringList names;
    QStringList types;
};

// Answers the next file dialog with `path` and, where given, the file type
// of that label; an empty path cancels it. The dialog opens only after the
// menu that asks for it has closed, so this looks for it until it is there.
void answerNextDialog(DialogSeen& seen, const QString& path, const QString& type = {}, int triesLeft = 500)
{
    // The timer has to be set before the command that opens the dialog. Each miss sets a new one
    // with one try less, so 500 tries of 10 ms wait about five seconds. The path and type are
    // copied, but seen is held by reference and must outlive the last timer.
    QTimer::singleShot(10, [&seen, path, type, triesLeft] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog && triesLeft > 0) {
            answerNextDialog(seen, path, type, triesLeft - 1);
            return;
        }
        // A failure here leaves this callback alone, not the test that scheduled it, which goes on
        // with seen unchanged.
        ASSERT_TRUE(dialog) << "no file dialog opened";
        // Noted before anything is selected below, as selecting a file or type would replace what
        // the dialog proposed.
        seen = {dialog->windowTitle(), dialog->directory().absolutePath(), dialog->selectedFiles(),
                dialog->nameFilters()};
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!type.isEmpty()) {
            dialog->selectNameFilter(type);
            // Qt sends this signal when a user picks a type, not when code does, so it is sent by
            // hand for whatever listens to it.
            emit dialog->filterSelected(type);
        }
        dialog->selectFile(path);
        // QFileDialog makes accept protected while QDialog has it public; the call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

class EditorPreview : public RuntimeTest {
protected:
    EditorPreview() : RuntimeTest(programWindows(), {}, programAvatars())
    {
        load(kHeartAvatar.window);
        load(kTextAvatar.window);
        // The clipboard outlives a test, so a picture left by an earlier one could otherwise pass
        // for a fresh copy.
        QGuiApplication::clipboard()->clear();
    }

    QWidget& preview(const ExportTarget& avatar) { return widget(avatar.window, avatar.source); }
    QImage shown(const ExportTarget& avatar) { return snapshotOf(preview(avatar)); }

    void pressOn(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The key goes to the target itself, but which widget has the focus can decide what a
        // shortcut does, so the focus moves first.
        target.setFocus();
        QTest::keyClick(&target, key, modifiers);
    }

    ScratchDirectory folder;
    // Lives in the fixture because the timers of answerNextDialog write to it after that function
    // has returned.
    DialogSeen seen;
};

TEST_F(EditorPreview, CopiesAsShownTheSavedPictureFromTheMenuOfEitherEditor)
{
    for (const ExportTarget& avatar : programAvatars()) {
        chooseInPreviewMenu(preview(avatar), PreviewAction::Copy);
        const QImage copied = clipboardPng();
        EXPECT_EQ(copied.size(), preview(avatar).size());
        // QImage's comparison also demands equal formats, and the decoded PNG and the snapshot may
        // differ in that, so both are converted first.
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB888), shown(avatar).convertToFormat(QImage::Format_RGB888));
        // Image programs that read another format get the same picture from Qt.
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
    }
}

TEST_F(EditorPreview, CtrlCCopiesAsShownOutsideTheEditBoxOnly)
{
    // Puts known text and no picture on the clipboard, so the first key press must replace the
    // text and the second must add a picture.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(activate(*runtime.liveWindow(中国心窗口::window)));
    auto& editBox = static_cast<QLineEdit&>(widget(中国心窗口::window, 中国心窗口::编辑框1));
    editBox.selectAll();
    pressOn(editBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboardPng().isNull());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("木")) << "the edit box copies its selected text";
    pressOn(widget(中国心窗口::window, 中国心窗口::按钮1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardPng().convertToFormat(QImage::Format_RGB888),
              shown(kHeartAvatar).convertToFormat(QImage::Format_RGB888));
}

TEST_F(EditorPreview, OpensTheMenuFromTheKeyboardAnywhereAndFromTheMouseOnThePreviewOnly)
{
    std::vector<QStringList> menus;
    // Must be called before the menu is asked for: the timer fires once events are handled, even
    // inside a menu that blocks its caller, and closing the menu lets that caller go on. Without a
    // menu it records an empty list, so a missing menu shows up as a mismatch.
    const auto recordMenu = [&menus] {
        QTimer::singleShot(0, [&menus] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QStringList items;
            for (const QAction* action : menu ? menu->actions() : QList<QAction*>{})
                items << action->text();
            menus.push_back(items);
            if (menu)
                menu->close();
        });
    };
    auto& editBox = widget(纯文字窗口::window, 纯文字窗口::编辑框1);
    recordMenu();
    pressOn(editBox, Qt::Key_F10, Qt::ShiftModifier);
    recordMenu();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), editBox.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&editBox, &menuKey);
    const QStringList expected{qs("复制"), qs("复制 640 × 640"), qs("另存为…")};
    EXPECT_EQ(menus, (std::vector{expected, expected}));

    // A right click on the edit box keeps its own menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(1, 1), editBox.mapToGlobal(QPoint(1, 1)));
    recordMenu();
    QApplication::sendEvent(&editBox, &click);
    // The edit box's own menu pops up without waiting for a choice.
    ASSERT_TRUE(QTest::qWaitFor([&menus] { return menus.size() == 3; }));
    EXPECT_FALSE(menus[2].isEmpty()) << "the edit box opened no menu";
    EXPECT_NE(menus[2], expected);
}

TEST_F(EditorPreview, SavesAs640PngFirstInPicturesThenInTheFolderLastUsedByEitherDialog)
{
    // The name has no suffix, yet the file is looked for as heart.png below: the first type in the
    // list, PNG, supplies it.
    answerNextDialog(seen, folder.path(QStringLiteral("heart")));
    chooseInPreviewMenu(preview(kHeartAvatar), PreviewAction::SaveAs);
    EXPECT_EQ(seen.title, qs("另存为"));
    EXPECT_EQ(seen.folder, QDir(picturesFolder()).absolutePath());
    EXPECT_EQ(seen.names.value(0), QDir(picturesFolder()).filePath(qs("我的中国心.png")));
    EXPECT_EQ(seen.types.value(0), qs("PNG 640 × 640 (*.png)"));
    EXPECT_EQ(seen.types.size(), 8);
    const QImage saved(folder.path(QStringLiteral("heart.png")), "PNG");
    EXPECT_EQ(saved.size(), QSize(640, 640));

    // The save button's dialog opens where the last save went.
    const DialogSeen first = seen;
    ScratchDirectory other;
    // Saving into a second folder moves the remembered place on. The dialog after it is cancelled,
    // as it is opened just to see that it starts there.
    answerNextDialog(seen, other.path(QStringLiteral("text.bmp")));
    QTest::mouseClick(&widget(纯文字窗口::window, 纯文字窗口::按钮1), Qt::LeftButton);
    EXPECT_EQ(seen.folder, QDir(folder.path(QString())).absolutePath());
    answerNextDialog(seen, {});
    chooseInPreviewMenu(preview(kTextAvatar), PreviewAction::SaveAs);
    EXPECT_EQ(seen.folder, QDir(other.path(QString())).absolutePath());
    EXPECT_EQ(seen.names.value(0), QDir(other.path(QString())).filePath(qs("我的Q字.png")));
    EXPECT_EQ(seen.types.value(3), qs("PNG 45 × 45 (*.png)"));
}

TEST_F(EditorPreview, SavesTheChosenSizeAndFormat)
{
    // Here the suffix has to come from the chosen type, so small becomes small.bmp.
    answerNextDialog(seen, folder.path(QStringLiteral("small")), qs("BMP 100 × 100 (*.bmp)"));
    chooseInPreviewMenu(preview(kTextAvatar), PreviewAction::SaveAs);
    EXPECT_EQ(QImage(folder.path(QStringLiteral("small.bmp")), "BMP").size(), QSize(100, 100));
}

TEST_F(EditorPreview, SavesTheDescribedSizeAsTheSaveButtonDoes)
{
    answerNextDialog(seen, folder.path(QStringLiteral("described.png")), qs("PNG 45 × 45 (*.png)"));
    chooseInPreviewMenu(preview(kTextAvatar), PreviewAction::SaveAs);
    const QImage described(folder.path(QStringLiteral("described.png")), "PNG");
    const QImage saved = saveThrough(纯文字窗口::window, 纯文字窗口::按钮1, folder.path(QStringLiteral("button.bmp")));
    // PNG and BMP both keep these pixels exactly, so the two files can be compared without a
    // tolerance.
    EXPECT_EQ(described.convertToFormat(QImage::Format_RGB888), saved.convertToFormat(QImage::Format_RGB888));
}

TEST_F(EditorPreview, ACancelledSaveAsWritesAndTellsNothing)
{
    answerNextDialog(seen, {});
    chooseInPreviewMenu(preview(kHeartAvatar), PreviewAction::SaveAs);
    // Shows that a dialog did open and was cancelled; otherwise the checks for no box and no file
    // would pass without testing anything.
    EXPECT_FALSE(seen.title.isEmpty());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(window) && window->isVisible()) << "a cancel told something";
    EXPECT_TRUE(QDir(folder.path(QString())).isEmpty());
}

TEST_F(EditorPreview, TellsASaveAsThatCannotBeWrittenAsAFailedSaveIsTold)
{
    // The folder named missing is not created, so opening the file for writing fails with ENOENT,
    // the reason expected below.
    const QString path = folder.path(QStringLiteral("missing/heart.png"));
    answerNextDialog(seen, path);
    chooseInPreviewMenu(preview(kHeartAvatar), PreviewAction::SaveAs);
    QMessageBox* box = nullptr;
    // The box is still open after the command has returned, so it is searched for among the
    // top-level windows and closed at the end.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMessageBox*>(window); shown && shown->isVisible())
            box = shown;
    ASSERT_TRUE(box) << "no box tells the failed save";
    EXPECT_EQ(box->parentWidget(), runtime.liveWindow(kHeartAvatar.window));
    EXPECT_EQ(box->windowTitle(), qs("头像没有保存"));
    EXPECT_TRUE(box->text().contains(path)) << box->text().toStdString();
    // Whatever the locale, the common reason in Chinese, then the system's words.
    const QString reason = qs("文件夹不存在（") + QString::fromLocal8Bit(std::strerror(ENOENT)) + qs("）");
    EXPECT_TRUE(box->text().endsWith(reason)) << box->text().toStdString();
    box->close();
}

} // namespace
} // namespace qqam
