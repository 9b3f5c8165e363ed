#pragma once

#include "forms/lookup.h"
#include "runtime/handed_values.h"
#include "runtime/services.h"

#include <QPointer>
#include <QTranslator>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace qqam {

class LiveControl;
class LiveWindow;

// The services on Qt Widgets. Creating it installs it; the first window it
// loads is the program's main window, whose closing ends the message loop.
class QtRuntime final : public Services {
public:
    explicit QtRuntime(Program program);
    ~QtRuntime() override;
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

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
    // else the newest. Nothing when none is open.
    LiveWindow* liveWindow(Identifier window) const;
    LiveControl* liveControl(Identifier window, Identifier control) const;
    Program program() const { return program_; }
    // Texts and byte strings handed out and not yet released.
    int outstandingValues() const { return handed_.outstanding(); }

private:
    LiveWindow* open(const WindowDescription& description, QWidget* parent, bool modal);
    void placeBesideOpenWindows(LiveWindow& window) const;
    void dispatch(LiveWindow& window, const ControlDescription& element, int event);
    void mainWindowClosed();

    std::unique_ptr<QApplication> ownApplication_;
    QTranslator qtTexts_;
    Program program_;
    std::vector<QPointer<LiveWindow>> windows_;
    std::vector<LiveWindow*> dispatching_;
    QPointer<LiveWindow> mainWindow_;
    std::vector<QPointer<QWidget>> handles_;
    bool looping_ = false;
    bool themed_ = false;
    HandedValues handed_;
};

} // namespace qqam
