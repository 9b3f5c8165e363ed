/*
 * Drives the Qt runtime for tests as a user would: it loads windows, sends clicks and keys,
 * answers popups and reads back properties and pictures. Opening a menu or dialog can hold up the
 * call that opens it, so the helpers queue their answer as a zero timer first and the popup's own
 * event loop runs it. Pictures come back through decodeBmp, which gives a null image for missing
 * or unreadable data.
 */
#include "support/test_runtime.h"

#include "runtime/qt/gb18030.h"
#include "runtime/qt/kinds/live_control.h"
#include "runtime/qt/snapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace qqam::testing {

std::string gb(const char* utf8) { return toGb18030(QString::fromUtf8(utf8)); }

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

RuntimeTest::RuntimeTest(Program program, AccessibleTexts texts, Avatars avatars) : runtime(program, texts, avatars)
{
}

LiveWindow& RuntimeTest::load(Identifier window)
{
    const WindowDescription* description = findWindow(runtime.program(), window);
    EXPECT_TRUE(description);
    EXPECT_TRUE(runtime.loadWindow({window, description->ownElement().id, ControlKind::WindowElement}, {}, false));
    LiveWindow* live = runtime.liveWindow(window);
    EXPECT_TRUE(live);
    return *live;
}

QWidget& RuntimeTest::widget(Identifier window, Identifier control)
{
    LiveControl* live = runtime.liveControl(window, control);
    EXPECT_TRUE(live && live->widget());
    return *live->widget();
}

std::string RuntimeTest::textOf(Identifier window, Identifier control, int number)
{
    const auto value = runtime.readProperty(window, control, number);
    EXPECT_TRUE(value && std::holds_alternative<ByteString>(*value));
    // The bytes are copied into a string of its own before the value is released, so the result
    // outlives what the runtime handed out.
    std::string text(value ? asText(*value) : Text{});
    if (value)
        runtime.releaseValue(*value);
    return text;
}

Integer RuntimeTest::integerOf(Identifier window, Identifier control, int number)
{
    const auto value = runtime.readProperty(window, control, number);
    EXPECT_TRUE(value && std::holds_alternative<Integer>(*value));
    // Also -1 where the value is absent or of another type, after the check above has recorded the
    // failure.
    return value ? asInteger(*value).value_or(-1) : -1;
}

QImage RuntimeTest::saveThrough(Identifier window, Identifier saveButton, const QString& path)
{
    answerNextFileDialog(path);
    QTest::mouseClick(&widget(window, saveButton), Qt::LeftButton);
    EXPECT_EQ(runtime.outstandingValues(), 0) << "every handed-out value is released";
    // After a cancelled dialog the path is empty, so readFile gives no bytes and the picture is
    // null.
    return decodeBmp(readFile(path));
}

void chooseInPreviewMenu(QWidget& onPreview, PreviewAction action)
{
    const auto item = std::ranges::find(kPreviewMenu, action, &PreviewMenuItem::action) - kPreviewMenu.begin();
    QTimer::singleShot(0, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu is open";
        // Counts on the menu opening with no entry current, so the first Down reaches entry 0:
        // index 2 takes three presses.
        for (auto down = item; down >= 0; --down)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint middle = onPreview.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, onPreview.mapToGlobal(middle));
    QApplication::sendEvent(&onPreview, &click);
}

QImage clipboardPng()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? QImage::fromData(data->data(QStringLiteral("image/png")), "PNG") : QImage();
}

bool activate(LiveWindow& live)
{
    live.activateWindow();
    return QTest::qWaitForWindowActive(&live);
}

void typeText(QWidget& widget, const QString& text)
{
    // Going by code points keeps a surrogate pair in one key event: 😀 is two UTF-16 units but one
    // character here.
    for (const char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
}

QImage decodeBmp(const std::string& bmp)
{
    return QImage::fromData(QByteArrayView(bmp.data(), qsizetype(bmp.size())), "BMP");
}

QImage snapshotOf(QWidget& widget) { return decodeBmp(snapshotBmp(widget).value_or(std::string{})); }

void answerNextFileDialog(const QString& path)
{
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no file dialog is open";
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // Answers "replace the existing file?" as the user who chose it would.
        QTimer::singleShot(0, [] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                question->button(QMessageBox::Yes)->click();
        });
        // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own override still runs and may stop to ask about replacing, which is why
        // that answer is queued first.
        static_cast<QDialog*>(dialog)->accept();
    });
}

ScratchDirectory::ScratchDirectory()
{
    QTemporaryDir directory;
    // Without this the directory would vanish with the local object at the end of the constructor.
    directory.setAutoRemove(false);
    root_ = directory.path();
}

ScratchDirectory::~ScratchDirectory()
{
    // A test may have taken away write permission on the directory, and its entries could not be
    // deleted then.
    QFile::setPermissions(root_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(root_).removeRecursively();
}

QString ScratchDirectory::path(const QString& name) const { return root_ + QLatin1Char('/') + name; }

std::string readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace qqam::testing
