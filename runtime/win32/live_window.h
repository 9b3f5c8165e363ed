#pragma once

#include "runtime/core/accessibility.h"
#include "runtime/core/runtime_window.h"
#include "runtime/win32/accessible.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/kinds/kind_table.h"
#include "runtime/win32/own_window.h"

#include <unordered_map>

namespace qqam {

// What every window of one runtime shares.
struct WindowServices {
    FontStore& fonts;
    const FileDialog& fileDialog;
    AccessibleTexts texts;
};

// How a window opens: over which owner, whether it holds the owner disabled
// while it is open, and whether its controls take the system's theme.
struct WindowOpening {
    HWND owner = nullptr;
    bool modal = false;
    bool themed = false;
};

// A window built from its description: the own element is the outer window,
// every further element a live control of its kind.
class LiveWindow final : public RuntimeWindow, public WindowProcedure {
public:
    LiveWindow(const WindowDescription& description, WindowEvents& events, WindowServices& services,
               WindowOpening opening);
    ~LiveWindow() override;

    // Nothing once the window is closed.
    HWND handle() const { return window_; }
    void setThemed(bool themed);

    bool isOpen() const override { return window_ != nullptr; }
    LiveControl* control(Identifier element) const override;
    bool runDialog(Identifier element) override;
    bool isShown() const override;
    Rect frame() const override;
    Rect workArea() const override;
    void moveTo(ScreenPoint place) override;
    void show() override;
    void close() override;
    void useThemedDrawing() override { setThemed(true); }

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LiveControl* build(const ControlDescription& element);
    HWND containerFor(const ControlDescription& element);
    void place(LiveControl& control, const ControlDescription& element, Stacking stacking, bool themed);
    // Every control at its described place and font at `dpi`; drawn on
    // screen, or quietly for a snapshot.
    void layOut(UINT dpi, bool drawn);
    void moveToNewDpi(UINT dpi, const RECT& suggested);
    // 0 returns to the window's own DPI.
    void layOutForSnapshot(UINT dpi);
    void orderForTabbing();
    WindowAccessibility accessibility() const;
    AccessibleFacts accessibleFacts(const ControlDescription& element) const;
    void runCommand(KeyCommand command);
    LRESULT defaultButton() const;
    // The described element whose window is `handle` or holds it.
    const ControlDescription* elementAt(HWND handle) const;
    // A context menu, a key or a drag that may be the preview's.
    LRESULT previewInput(UINT message, WPARAM wParam, LPARAM lParam);

    WindowServices& services_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    // Differs from dpi_ only while a snapshot is drawn.
    UINT laidOutAt_ = 96;
    // The owner a modal window holds disabled.
    HWND disabledOwner_ = nullptr;
    UniqueBrush background_;
    std::unordered_map<Identifier, std::unique_ptr<LiveControl>> controls_;
    HWND lastFocus_ = nullptr;
};

} // namespace qqam
