#include "runtime/qt/runtime_folder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform has no window manager, and says so each time a window
// asks one for something (size hints, raising, a keyboard grab): a note about
// the platform, not about the code under test.
void leaveOutOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support ")))
        qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qqam::nameRuntimeFolder();
    // Qt's file dialog remembers the folders it visited in the user's settings
    // and opens the last of them next time. A run keeps its own, so no test
    // inherits a folder from another run (or from the user) nor leaves one.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qtHandler = qInstallMessageHandler(leaveOutOffscreenNotes);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
