#pragma once

#include "model/accessibility.h"
#include "model/export_target.h"
#include "model/lookup.h"
#include "runtime/core/file_saving.h"
#include "runtime/core/handed_values.h"
#include "runtime/core/picture_platform.h"
#include "runtime/core/preview_pictures.h"
#include "runtime/core/runtime_window.h"
#include "runtime/core/services.h"

#include <memory>
#include <vector>

namespace qqam {

// The services as every platform provides them: the live windows, the
// events that reach their handlers, the property protocol, dialogs, handles
// and snapshots, placement and the message loop's end. A platform layer
// derives from it and supplies its native windows and what only it can do.
// Creating it installs it; the first window it loads is the program's main
// window, whose closing closes the others and ends the message loop. The
// windows that `avatars` names offer their preview's picture beyond the
// window: a menu on it, the clipboard, 另存为…, a drag.
class RuntimeCore : public Services, protected WindowEvents {
public:
    // `texts`: what the windows tell screen readers beyond their descriptions.
    explicit RuntimeCore(Program program, AccessibleTexts texts = {}, Avatars avatars = {});
    ~RuntimeCore() override;
    RuntimeCore(const RuntimeCore&) = delete;
    RuntimeCore& operator=(const RuntimeCore&) = delete;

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

    // The open window that (window) names: the one whose handler is running,
    // else the newest. Nothing when none is open.
    RuntimeWindow* runtimeWindow(Identifier window) const;
    RuntimeControl* runtimeControl(Identifier window, Identifier control) const;
    // The window whose handler is running, else the newest open one.
    RuntimeWindow* activeWindow() const;
    Program program() const { return program_; }
    AccessibleTexts accessibleTexts() const { return accessibleTexts_; }
    Avatars avatars() const { return avatars_; }
    // Texts and byte strings handed out and not yet released.
    int outstandingValues() const { return handedValues_.outstanding(); }
    bool themed() const { return themed_; }

protected:
    // A window built from its description, owned by `owner` (if any) and
    // holding it disabled while `modal`; nothing when the platform fails.
    virtual std::unique_ptr<RuntimeWindow> createWindow(const WindowDescription& description, RuntimeWindow* owner,
                                                     bool modal, WindowEvents& events) = 0;
    // The file system calls that saves go through, and a file name as they take it.
    virtual FileSystem& fileSystem() = 0;
    virtual FilePath nativeFileName(Text fileName) const = 0;
    // A box owned by (owner) with saveFailureMessage for the file.
    virtual void tellSaveFailure(RuntimeWindow* owner, Text fileName, const WriteResult& result) = 0;
    // Only ever handed an http or https address.
    virtual bool openWebPage(Text address) = 0;
    // A box owned by (owner), as a failed save is told; both texts UTF-8.
    virtual void tellFailure(RuntimeWindow* owner, std::string_view title, std::string_view text) = 0;
    // Themed drawing where a platform switches it for the whole program.
    virtual void useThemedStyle() {}
    virtual void deliverMessages() = 0;
    virtual void endMessageLoop() = 0;
    // What the platform must let go of before the process ends.
    virtual void endPlatform() {}
    // What the platform does for a preview's picture; nothing where it does
    // not offer the picture beyond the window.
    virtual PicturePlatform* picturePlatform() { return nullptr; }
    // Platform layers call it first in their destructors, while what their windows use still exists.
    void closeAllWindows();

private:
    void raised(RuntimeWindow& window, const ControlDescription& element, int event) override;
    void closing(RuntimeWindow& window) override;
    bool menuAsked(RuntimeWindow& window, Identifier element, MenuPlace place) override;
    bool keyPressed(RuntimeWindow& window, KeyChord chord, std::optional<ControlKind> focusKind) override;
    bool dragBegun(RuntimeWindow& window, Identifier element) override;
    SaveFolders& saveFolders() override { return saveFolders_; }
    // The pictures of the window's preview, where it has one and the platform offers them.
    std::optional<PreviewPictures> previewPictures();
    // Saves through the one policy; a failure is told in a box owned by `owner`.
    // A file the user named, once written, is where the next save dialog opens.
    bool saveAndTellFailure(Text fileName, Bytes data, RuntimeWindow* owner, NamedBy namer);
    RuntimeWindow* open(const WindowDescription& description, RuntimeWindow* owner, bool modal);
    void placeBesideOpenWindows(RuntimeWindow& window) const;
    void forgetClosedWindows();
    struct OpenControl {
        RuntimeWindow* window = nullptr;
        RuntimeControl* control = nullptr;
    };
    OpenControl controlWithHandle(Integer handle) const;

    Program program_;
    AccessibleTexts accessibleTexts_;
    Avatars avatars_;
    SaveFolders saveFolders_;
    std::vector<std::unique_ptr<RuntimeWindow>> windows_;
    std::vector<RuntimeWindow*> dispatching_;
    RuntimeWindow* mainWindow_ = nullptr;
    bool looping_ = false;
    bool themed_ = false;
    HandedValues handedValues_;
};

} // namespace qqam
