/*
 * Runs the program's windows, messages and files on Qt. The constructor prepares the application
 * in a fixed order, from the environment through the application object to fonts, texts and style;
 * deliverMessages then blocks in Qt's event loop until endMessageLoop quits it, and endPlatform
 * takes down what needs the application before the application itself. Windows reach this code as
 * RuntimeWindow and are cast back to the TrackedWindow that createWindow made.
 */
#include "runtime/qt/qt_runtime.h"

#include "runtime/core/platform.h"
#include "runtime/qt/accessibility.h"
#include "runtime/qt/browser.h"
#include "runtime/posix/posix_file_system.h"
#include "runtime/qt/drag_folders.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/runtime_folder.h"
#include "runtime/qt/save_failure_box.h"
#include "runtime/qt/tracked_window.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>

namespace qqam {
namespace {

// The application needs an argument count that outlives it; the program
// itself reads no command line.
int applicationArgc = 1;
// A writable array, since Qt takes the arguments as char* and not as constant text. Like the
// count, it must last as long as the application.
char applicationName[] = "qq-avatar-maker";
char* applicationArgv[] = {applicationName, nullptr};

QString themedStyleName()
{
    const QStringList available = QStyleFactory::keys();
    return available.contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive) ? QStringLiteral("windowsvista")
                                                                                   : QStringLiteral("Fusion");
}

} // namespace

QtRuntime::QtRuntime(Program program, AccessibleTexts texts, Avatars avatars)
    : RuntimeCore(program, texts, avatars)
{
    // An application that exists already is used as it is and stays its maker's to end. Otherwise
    // the environment comes first, because Qt reads it as the application starts.
    if (!QApplication::instance()) {
        nameRuntimeFolder();
        ownApplication_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    }
    // Closing the last window does not end the loop; that is left to endMessageLoop.
    QApplication::setQuitOnLastWindowClosed(false);
    TemporaryRunFolders runFolders;
    removeFoldersOfEndedRuns(runFolders);
    // Built into the program, so windows show it wherever the program runs from.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/qq-avatar-maker.ico")));
    installFontSubstitutions();
    installAccessibility();
    activeUnderPopUps_.emplace();
    // Qt's own dialogs speak Chinese, as the program's windows do, whatever the system's language.
    if (qtTexts_.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts_);
    // The plain style is the starting one; useThemedStyle replaces it for the whole application.
    QApplication::setStyle(QStringLiteral("Windows"));
}

std::unique_ptr<Services> startPlatformRuntime(Program program, AccessibleTexts texts, Avatars avatars)
{
    return std::make_unique<QtRuntime>(program, texts, avatars);
}

// The windows close while this object is still whole. By the time the base's destructor runs, the
// members and overrides of this class are gone.
QtRuntime::~QtRuntime() { closeAllWindows(); }

LiveWindow* QtRuntime::liveWindow(Identifier window) const
{
    // Every window of this runtime is one it created.
    const auto* tracked = static_cast<const TrackedWindow*>(runtimeWindow(window));
    // Null when no window is open under that identifier, which liveControl passes on as a null
    // control.
    return tracked ? tracked->widget() : nullptr;
}

LiveControl* QtRuntime::liveControl(Identifier window, Identifier control) const
{
    const LiveWindow* live = liveWindow(window);
    return live ? live->control(control) : nullptr;
}

std::unique_ptr<RuntimeWindow> QtRuntime::createWindow(const WindowDescription& description, RuntimeWindow* owner,
                                                       bool modal, WindowEvents& events)
{
    QWidget* ownerWidget = owner ? static_cast<TrackedWindow*>(owner)->widget() : nullptr;
    return std::make_unique<TrackedWindow>(description, events, ownerWidget, modal, accessibleTexts());
}

FileSystem& QtRuntime::fileSystem() { return posixFileSystem(); }

FilePath QtRuntime::nativeFileName(Text fileName) const
{
    // From the program's GB18030 to the bytes in which Qt names files on this system.
    return QFile::encodeName(fromGb18030(fileName)).toStdString();
}

void QtRuntime::tellSaveFailure(RuntimeWindow* owner, Text fileName, const WriteResult& result)
{
    QWidget* ownerWidget = owner ? static_cast<TrackedWindow*>(owner)->widget() : nullptr;
    qqam::tellSaveFailure(ownerWidget, fromGb18030(fileName), result);
}

bool QtRuntime::openWebPage(Text address) { return openWebAddressInBrowser(address); }

void QtRuntime::tellFailure(RuntimeWindow* owner, std::string_view title, std::string_view text)
{
    qqam::tellFailure(owner ? static_cast<TrackedWindow*>(owner)->widget() : nullptr, title, text);
}

void QtRuntime::useThemedStyle() { QApplication::setStyle(themedStyleName()); }

void QtRuntime::deliverMessages() { QApplication::exec(); }

void QtRuntime::endMessageLoop()
{
    // Qt's own dialogs too belong to the program that is ending.
    QApplication::closeAllWindows();
    QApplication::quit();
}

void QtRuntime::endPlatform()
{
    // A widget must not outlive its application, so the cached captions go first. The last reset
    // does nothing where the application was not made here.
    pictures_.releaseWidgets();
    pictures_.removeDragFolder();
    ownApplication_.reset();
}

} // namespace qqam
