#pragma once

#include "runtime/core/accessibility.h"
#include "runtime/core/runtime_window.h"
#include "runtime/win32/accessible.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/keyboard_focus.h"
#include "runtime/win32/kinds/kind_table.h"
#include "runtime/win32/own_window.h"
#include "runtime/win32/window_scale.h"

namespace qqam {

// What every window of one runtime shares.
struct WindowServices {
    FontStore& fonts;
    const FileDialog& fileDialog;
    AccessibleTexts texts;
    Avatars avatars;
};

// How a window opens: over which owner, whether it holds the owner disabled
// while it is open, and whether its controls take the system's theme.
struct WindowOpening {
    HWND owner = nullptr;
    bool modal = false;
    bool themed = false;
};

// A window built from its description: the own element is the outer window,
// every further element a live control of its kind. Its scale and its
// keyboard focus are jobs of their own.
class LiveWindow final : public RuntimeWindow, public WindowProcedure {
public:
    LiveWindow(const WindowDescription& description, WindowEvents& events, WindowServices& services,
               WindowOpening opening);
    ~LiveWindow() override;

    // Nothing once the window is closed.
    HWND handle() const { return window_; }
    // The DPI the window and its controls are laid out at.
    UINT dpi() const { return scale_.dpi(); }
    void setThemed(bool themed);

    bool isOpen() const override { return window_ != nullptr; }
    LiveControl* control(Identifier element) const override { return controls_.find(element); }
    bool runDialog(Identifier element) override;
    bool isShown() const override;
    Rect frame() const override;
    Rect workArea() const override;
    void moveTo(ScreenPoint place) override;
    void show() override;
    void close() override;
    void useThemedDrawing() override { setThemed(true); }
    std::optional<ByteString> snapshotOf(RuntimeControl& control) override;
    // The control drawn anew at `width` pixels across, as a screen of the DPI
    // that makes it that wide would show it: every length and font of the
    // window scaled, nothing enlarged from pixels. Nothing where no DPI gives
    // that width and a height at the same scale.
    std::optional<ByteString> snapshotAtWidth(Identifier element, int width);

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<LiveControl> build(const ControlDescription& element, LiveControl* container,
                                       const Kind<Builder>& kind);
    HWND containerFor(LiveControl* container) const;
    WindowAccessibility accessibility() const;
    AccessibleFacts accessibleFacts(const ControlDescription& element) const;
    void runCommand(KeyCommand command);
    // The described element whose window is `handle` or holds it.
    const ControlDescription* elementAt(HWND handle) const;
    // A context menu, a key or a drag that may be the preview's.
    LRESULT previewInput(UINT message, WPARAM wParam, LPARAM lParam);

    WindowServices& services_;
    WindowControls controls_;
    WindowScale scale_;
    KeyboardFocus focus_;
    bool themed_;
    HWND window_ = nullptr;
    // The owner a modal window holds disabled.
    HWND disabledOwner_ = nullptr;
    UniqueBrush background_;
};

} // namespace qqam
