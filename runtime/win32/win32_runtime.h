#pragma once

#include "runtime/core/runtime_core.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/kinds/file_dialog.h"
#include "runtime/win32/live_window.h"
#include "runtime/win32/web_launcher.h"
#include "runtime/win32/win32_picture_platform.h"

namespace qqam {

// The services on the native Windows API: the runtime core over windows of
// the system's own classes and of this runtime's.
class Win32Runtime final : public RuntimeCore {
public:
    explicit Win32Runtime(Program program, FileDialog fileDialog = showSystemFileDialog,
                          WebLauncher webLauncher = openInBrowser, AccessibleTexts texts = {},
                          Avatars avatars = {});
    ~Win32Runtime() override;

    // The open window that (window) names, as RuntimeCore finds it.
    LiveWindow* liveWindow(Identifier window) const;
    LiveControl* liveControl(Identifier window, Identifier control) const;

protected:
    std::unique_ptr<RuntimeWindow> createWindow(const WindowDescription& description, RuntimeWindow* owner,
                                                bool modal, WindowEvents& events) override;
    FileSystem& fileSystem() override;
    FilePath nativeFileName(Text fileName) const override;
    void tellSaveFailure(RuntimeWindow* owner, Text fileName, const WriteResult& result) override;
    bool openWebPage(Text address) override;
    void tellFailure(RuntimeWindow* owner, std::string_view title, std::string_view text) override;
    void deliverMessages() override;
    void endMessageLoop() override;
    void endPlatform() override;
    PicturePlatform* picturePlatform() override { return &picturePlatform_; }

private:
    FileDialog fileDialog_;
    WebLauncher webLauncher_;
    FontStore fonts_;
    WindowServices windowServices_;
    Win32PicturePlatform picturePlatform_{fileDialog_};
};

} // namespace qqam
