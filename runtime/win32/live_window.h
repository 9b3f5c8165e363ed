#pragma once

#include "forms/model.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/kinds/kind_table.h"
#include "runtime/win32/own_window.h"

#include <functional>
#include <unordered_map>

namespace qqam {

class LiveWindow;

using Dispatch = std::function<void(LiveWindow& window, const ControlDescription& element, int event)>;

// What every window of one runtime shares.
struct WindowServices {
    FontStore& fonts;
    const FileDialog& fileDialog;
    Dispatch dispatch;
    // Told as the window goes, while its controls still exist.
    std::function<void(LiveWindow& window)> closing;
};

// A window built from its description: the own element is the outer window,
// every further element a live control of its kind.
class LiveWindow final : public WindowProcedure {
public:
    LiveWindow(const WindowDescription& description, WindowServices& services, HWND owner, bool themed);
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    const WindowDescription& description() const { return description_; }
    // Nothing once the window is closed.
    HWND handle() const { return window_; }
    // Nothing for an identifier the window lacks or a kind the runtime lacks.
    LiveControl* control(Identifier element) const;
    void raiseEvent(const ControlDescription& element, int event);
    // Shows the window with the keyboard at its first place.
    void show();
    void setThemed(bool themed);

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LiveControl* build(const ControlDescription& element);
    HWND containerFor(const ControlDescription& element);
    void place(LiveControl& control, const ControlDescription& element, Stacking stacking, bool themed);
    void orderForTabbing();
    LRESULT defaultButton() const;

    const WindowDescription& description_;
    WindowServices& services_;
    HWND window_ = nullptr;
    UniqueBrush background_;
    std::unordered_map<Identifier, std::unique_ptr<LiveControl>> controls_;
    HWND lastFocus_ = nullptr;
};

} // namespace qqam
