#pragma once

#include "forms/lookup.h"
#include "runtime/handed_values.h"
#include "runtime/services.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/kinds/file_dialog.h"
#include "runtime/win32/live_window.h"
#include "runtime/win32/web_launcher.h"

#include <memory>
#include <vector>

namespace qqam {

// The services on the native Windows API. Creating it installs it; the first
// window it loads is the program's main window, whose closing ends the
// message loop and closes the others.
class Win32Runtime final : public Services {
public:
    explicit Win32Runtime(Program program, FileDialog fileDialog = showSystemFileDialog,
                          WebLauncher webLauncher = openInBrowser);
    ~Win32Runtime() override;
    Win32Runtime(const Win32Runtime&) = delete;
    Win32Runtime& operator=(const Win32Runtime&) = delete;

    bool loadWindow(ElementRef window, std::optional<ElementRef> parent, bool modal) override;
    bool loadWindow(Identifier window) override;
    std::optional<Value> readProperty(Identifier window, Identifier control, int number) override;
    void writeProperty(Identifier window, Identifier control, int number, const Value& value) override;
    void releaseValue(Value value) override;
    bool showDialog(ElementRef dialog) override;
    Integer windowHandle(ElementRef control) override;
    std::optional<ByteString> takeSnapshot(Integer handle) override;
    bool writeToFile(Text fileName, Bytes data) override;
    bool openWebAddress(Text address) override;
    bool enableXpStyle(Integer style) override;
    void runMessageLoop() override;
    [[noreturn]] void exitProgram(int code) override;

    // The live window that (window) names: the one whose handler is running,
    // else the newest open one. Nothing when none is open.
    LiveWindow* liveWindow(Identifier window) const;
    LiveControl* liveControl(Identifier window, Identifier control) const;
    // Texts and byte strings handed out and not yet released.
    int outstandingValues() const { return handed_.outstanding(); }
    bool themed() const { return themed_; }

private:
    LiveWindow* open(const WindowDescription& description, HWND owner, bool modal);
    void placeBesideOpenWindows(LiveWindow& window) const;
    void dispatch(LiveWindow& window, const ControlDescription& element, int event);
    void closing(LiveWindow& window);
    void forgetClosedWindows();
    bool isLiveControlWindow(HWND window) const;

    Program program_;
    FileDialog fileDialog_;
    WebLauncher webLauncher_;
    FontStore fonts_;
    WindowServices windowServices_;
    std::vector<std::unique_ptr<LiveWindow>> windows_;
    std::vector<LiveWindow*> dispatching_;
    // Modal windows and the owners they hold disabled.
    std::vector<std::pair<const LiveWindow*, HWND>> modalOwners_;
    LiveWindow* mainWindow_ = nullptr;
    bool looping_ = false;
    bool themed_ = false;
    HandedValues handed_;
};

} // namespace qqam
