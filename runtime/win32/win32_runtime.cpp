/*
 * Puts the runtime core on Windows: creates its windows and passes its requests on to the Windows
 * helpers, with window pointers turned into handles and texts into UTF-16. Starting up registers
 * the common controls and has the folders of ended runs removed. All windows it creates are given
 * the same bundle of services, so they must be closed before the runtime's members go.
 */
#include "runtime/win32/win32_runtime.h"

#include "runtime/core/platform.h"
#include "runtime/win32/file_writer.h"
#include "runtime/win32/message_loop.h"
#include "runtime/win32/save_failure_box.h"
#include "runtime/win32/temporary_run_folders.h"
#include "runtime/win32/wide_text.h"

#include <commctrl.h>

namespace qqam {
namespace {

// Registers the system's control classes, which must happen before a window of one of them can be
// created.
void initialiseCommonControls()
{
    INITCOMMONCONTROLSEX classes{.dwSize = sizeof classes, .dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
}

} // namespace

std::unique_ptr<Services> startPlatformRuntime(Program program, AccessibleTexts texts, Avatars avatars)
{
    return std::make_unique<Win32Runtime>(program, showSystemFileDialog, openInBrowser, texts, avatars);
}

// Members are initialised in the order the class declares them, not the order written here. The
// dialog and the fonts must stay declared before windowServices_, which is built from them, and
// the dialog before picturePlatform_, which keeps a reference to it.
Win32Runtime::Win32Runtime(Program program, FileDialog fileDialog, WebLauncher webLauncher, AccessibleTexts texts,
                           Avatars avatars)
    : RuntimeCore(program, texts, avatars), fileDialog_(std::move(fileDialog)), webLauncher_(std::move(webLauncher)),
      windowServices_{.fonts = fonts_, .fileDialog = fileDialog_, .texts = texts,
                      .avatars = avatars}
{
    initialiseCommonControls();
    TemporaryRunFolders runFolders;
    removeFoldersOfEndedRuns(runFolders);
}

// The windows are closed here because the base class's destructor runs only after the fonts and
// services they use are gone.
Win32Runtime::~Win32Runtime() { closeAllWindows(); }

LiveWindow* Win32Runtime::liveWindow(Identifier window) const
{
    // Every window of this runtime is one it created.
    return static_cast<LiveWindow*>(runtimeWindow(window));
}

// Null where the window is not found, so callers must check before use.
LiveControl* Win32Runtime::liveControl(Identifier window, Identifier control) const
{
    const LiveWindow* live = liveWindow(window);
    return live ? live->control(control) : nullptr;
}

std::unique_ptr<RuntimeWindow> Win32Runtime::createWindow(const WindowDescription& description,
                                                          RuntimeWindow* owner, bool modal, WindowEvents& events)
{
    // Without an owner the window is opened with a null owner handle.
    HWND ownerWindow = owner ? static_cast<LiveWindow*>(owner)->handle() : nullptr;
    return std::make_unique<LiveWindow>(description, events, windowServices_,
                                        WindowOpening{.owner = ownerWindow, .modal = modal, .themed = themed()});
}

FileSystem& Win32Runtime::fileSystem() { return win32FileSystem(); }

FilePath Win32Runtime::nativeFileName(Text fileName) const { return toWide(fileName); }

void Win32Runtime::tellSaveFailure(RuntimeWindow* owner, Text fileName, const WriteResult& result)
{
    qqam::tellSaveFailure(owner ? static_cast<LiveWindow*>(owner)->handle() : nullptr, toWide(fileName), result);
}

// Goes through the launcher given at construction, so a replacement passed there receives the
// address instead of the browser.
bool Win32Runtime::openWebPage(Text address) { return webLauncher_(toWide(address)); }

void Win32Runtime::tellFailure(RuntimeWindow* owner, std::string_view title, std::string_view text)
{
    qqam::tellFailure(owner ? static_cast<LiveWindow*>(owner)->handle() : nullptr, title, text);
}

// Qualified to reach the free function; the bare name would call this method again without end.
void Win32Runtime::deliverMessages() { qqam::deliverMessages(); }

// Posts WM_QUIT to the calling thread's queue, so it must be called on the thread that runs the
// message loop.
void Win32Runtime::endMessageLoop() { PostQuitMessage(0); }

// The picture platform itself lives on until the runtime is destroyed, when its destructor repeats
// the removal.
void Win32Runtime::endPlatform() { picturePlatform_.removeDragFolder(); }

} // namespace qqam
