#pragma once

#include "model/accessibility.h"
#include "model/lookup.h"
#include "runtime/core/handed_values.h"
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
// window, whose closing closes the others and ends the message loop.
class RuntimeCore : public Services, protected WindowEvents {
public:
    // `texts`: what the windows tell screen readers beyond their descriptions.
    explicit RuntimeCore(Program program, AccessibleTexts texts = {});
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
    // Texts and byte strings handed out and not yet released.
    int outstandingValues() const { return handed_.outstanding(); }
    bool themed() const { return themed_; }

protected:
    // A window built from its description, owned by `owner` (if any) and
    // holding it disabled while `modal`; nothing when the platform fails.
    virtual std::unique_ptr<RuntimeWindow> createWindow(const WindowDescription& description, RuntimeWindow* owner,
                                                     bool modal, WindowEvents& events) = 0;
    // `owner` is the window that tells the user when the save fails.
    virtual bool writeFile(Text fileName, Bytes data, RuntimeWindow* owner) = 0;
    // Only ever handed an http or https address.
    virtual bool openWebPage(Text address) = 0;
    // Themed drawing where a platform switches it for the whole program.
    virtual void useThemedStyle() {}
    virtual void deliverMessages() = 0;
    virtual void endMessageLoop() = 0;
    // What the platform must let go of before the process ends.
    virtual void endPlatform() {}
    // Platform layers call it first in their destructors, while what their windows use still exists.
    void closeAllWindows();

private:
    void raised(RuntimeWindow& window, const ControlDescription& element, int event) override;
    void closing(RuntimeWindow& window) override;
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
    std::vector<std::unique_ptr<RuntimeWindow>> windows_;
    std::vector<RuntimeWindow*> dispatching_;
    RuntimeWindow* mainWindow_ = nullptr;
    bool looping_ = false;
    bool themed_ = false;
    HandedValues handed_;
};

} // namespace qqam
