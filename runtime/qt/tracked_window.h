#pragma once

#include "runtime/core/runtime_window.h"
#include "runtime/qt/live_window.h"

#include <QPointer>

namespace qqam {

// The runtime's hold on a live window, which Qt deletes when it closes:
// the window is open for as long as it exists.
class TrackedWindow final : public RuntimeWindow {
public:
    TrackedWindow(const WindowDescription& description, WindowEvents& events, QWidget* owner, bool modal,
                  AccessibleTexts texts);
    ~TrackedWindow() override;

    LiveWindow* widget() const { return widget_; }

    bool isOpen() const override { return !widget_.isNull(); }
    LiveControl* control(Identifier element) const override;
    bool runDialog(Identifier element) override;
    bool isShown() const override { return widget_ && widget_->isVisible(); }
    Rect frame() const override;
    Rect workArea() const override;
    void moveTo(ScreenPoint place) override;
    void show() override;
    void close() override;

private:
    QPointer<LiveWindow> widget_;
};

} // namespace qqam
