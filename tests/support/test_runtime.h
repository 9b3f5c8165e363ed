#pragma once

#include "model/lookup.h"
#include "runtime/qt/live_window.h"
#include "runtime/core/preview_menu.h"
#include "runtime/qt/qt_runtime.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qqam::testing {

// GB18030 bytes of a text written in UTF-8 in a test.
std::string gb(const char* utf8);
QString qs(const char* utf8);

// A fresh runtime per test over the given windows.
class RuntimeTest : public ::testing::Test {
protected:
    explicit RuntimeTest(Program program, AccessibleTexts texts = {}, Avatars avatars = {});

    LiveWindow& load(Identifier window);
    QWidget& widget(Identifier window, Identifier control);
    std::string textOf(Identifier window, Identifier control, int number);
    Integer integerOf(Identifier window, Identifier control, int number);
    // Clicks the save button with the file dialog answered by `path`; the
    // picture written there, or a null image.
    QImage saveThrough(Identifier window, Identifier saveButton, const QString& path);

    QtRuntime runtime;
};

// Right-clicks the widget, which lies on a window's preview, and takes the
// action in the menu that opens, as a user picks it with the keys.
void chooseInPreviewMenu(QWidget& onPreview, PreviewAction action);
// The clipboard's image/png, or a null image.
QImage clipboardPng();

// The window made active, as a user's click makes it; true once it is.
bool activate(LiveWindow& live);

// Types the text key by key, as a keyboard or input method delivers it.
void typeText(QWidget& widget, const QString& text);

// The picture in a complete BMP file, or a null image.
QImage decodeBmp(const std::string& bmp);
// The widget as the snapshot service renders it.
QImage snapshotOf(QWidget& widget);

// Answers the next modal file dialog: picks `path` and accepts, or cancels
// when `path` is empty. Must be armed before the dialog opens.
void answerNextFileDialog(const QString& path);

// A directory removed at the end of the test.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    QString path(const QString& name) const;

private:
    QString root_;
};

std::string readFile(const QString& path);

} // namespace qqam::testing
