// Saves the text editor's preview the way its save button does, minus the
// dialog, for tests that need a separate process: one run under another user,
// or one killed in the middle of saving.
//
//   avatar_saver once PATH   saves once; exit code 0 if written, 3 if refused,
//                            then printing the text of the box that told so
//   avatar_saver loop PATH   saves again and again, the caption alternating
//                            between 禾 and 木; prints "saved" after the first
#include "forms/program.h"
#include "forms/text_window.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/qt_runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace qqam;
using namespace qqam::纯文字窗口;

constexpr int kCaption = 8;
constexpr const char* kCaptions[] = {"\xBA\xCC", "\xC4\xBE"}; // 禾, 木
constexpr int kRefused = 3;
constexpr int kUsage = 2;

bool save(Text path, const char* caption)
{
    WriteProperty(window, 标签1, kCaption, Value{ByteString(caption)});
    std::optional<ByteString> picture = TakeSnapshot(GetWindowHandle({window, 标签1, ControlKind::Label}));
    const bool written = picture && WriteToFile(path, *picture);
    if (picture)
        ReleaseValue(std::move(*picture));
    return written;
}

[[noreturn]] void saveForever(Text path)
{
    save(path, kCaptions[0]);
    std::puts("saved");
    std::fflush(stdout);
    for (unsigned long count = 1;; ++count)
        save(path, kCaptions[count % 2]);
}

void printToldFailures()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            std::puts(box->text().toUtf8().constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return kUsage;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QtRuntime runtime(programWindows());
    LoadWindow({window, own, ControlKind::WindowElement});
    const std::string path = toGb18030(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "loop") == 0)
        saveForever(path);
    if (save(path, kCaptions[0]))
        return 0;
    printToldFailures();
    return kRefused;
}
