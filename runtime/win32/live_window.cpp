/*
 * Builds a window and its controls from a description, then answers the messages that reach the
 * window. The constructor creates the outer window before the controls, since they become its
 * children, and settles the tab order once they exist. A message goes to scale_ first, then to
 * focus_, then to the switch in handle(), and what is left goes to DefWindowProcW. window_ is set
 * after creation and cleared at WM_NCDESTROY, so it also tells whether the window is open.
 */
#include "runtime/win32/live_window.h"

#include "model/lookup.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/win32/enlarged_snapshot.h"
#include "runtime/win32/message_loop.h"
#include "runtime/win32/preview_input.h"
#include "runtime/win32/reflection.h"
#include "runtime/win32/wide_text.h"

#include <uxtheme.h>

namespace qqam {
namespace {

// Clear of IDOK and IDCANCEL, which the keyboard handling sends on its own.
constexpr int kFirstControlId = 1000;

// WS_CLIPSIBLINGS keeps overlapping controls from drawing over each other, which matters for kinds
// stacked behind the rest.
DWORD controlStyle(const ControlDescription& element)
{
    return WS_CHILD | WS_CLIPSIBLINGS | (element.visible() ? WS_VISIBLE : 0) | (element.takesFocus() ? WS_TABSTOP : 0);
}

void applyTheme(HWND control, bool themed)
{
    // An empty theme name draws the control the classic way.
    SetWindowTheme(control, themed ? nullptr : L"", themed ? nullptr : L"");
}

// Clipping keeps the container from painting over its children, and WS_EX_CONTROLPARENT lets Tab
// reach the controls inside it. This runs again for each child built there; setting the same bits
// twice changes nothing.
void becomeContainer(HWND container)
{
    SetWindowLongPtrW(container, GWL_STYLE, GetWindowLongPtrW(container, GWL_STYLE) | WS_CLIPCHILDREN);
    SetWindowLongPtrW(container, GWL_EXSTYLE, GetWindowLongPtrW(container, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    reflectNotifications(container);
}

Rect toRect(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

} // namespace

LiveWindow::LiveWindow(const WindowDescription& description, WindowEvents& events, WindowServices& services,
                       WindowOpening opening)
    : RuntimeWindow(description, events), services_(services), scale_(description, services.fonts, services.avatars),
      focus_(description, controls_), themed_(opening.themed)
{
    const auto fields = ownFields<WindowFields>(description.ownElement());
    if (isDescribed(fields.background))
        background_.reset(CreateSolidBrush(fields.background));
    // Creation already sends messages to handle() while window_ is still null, so everything
    // handle() uses must be initialised before this call.
    window_ = createOwnWindow(kProgramWindowClass, {.style = kWindowStyle, .extendedStyle = kWindowExtendedStyle},
                              toWide(fields.caption).c_str(), scale_.outerRect(), opening.owner, 0, *this);
    reflectNotifications(window_);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(scale_.windowFont()), FALSE);
    controls_.build(description, kKindBuilders, [this](const auto&... step) { return build(step...); });
    focus_.orderForTabbing();
    // Only a modal window with an owner disables it. The owner is remembered so that WM_DESTROY
    // can enable it again.
    if (window_ && opening.modal && opening.owner) {
        EnableWindow(opening.owner, FALSE);
        disabledOwner_ = opening.owner;
    }
}

// DestroyWindow sends WM_DESTROY and WM_NCDESTROY to handle() before it returns, while the members
// still exist. A window closed earlier has left window_ null and is not destroyed twice.
LiveWindow::~LiveWindow()
{
    // The controls' windows go with it, before the objects behind them.
    if (window_)
        DestroyWindow(window_);
}

std::unique_ptr<LiveControl> LiveWindow::build(const ControlDescription& element, LiveControl* container,
                                               const Kind<Builder>& kind)
{
    // The element must lie in the description's own array, as its position there gives the
    // identifier: index 3 becomes 1003.
    const auto index = &element - description().elements.data();
    const ControlSite site{.parent = containerFor(container),
                           .id = kFirstControlId + int(index),
                           .style = controlStyle(element),
                           .place = scale_.placeOf(element),
                           .fileDialog = &services_.fileDialog};
    // The event callback keeps a reference to the element, so the description's elements must
    // outlive the control.
    auto control = kind.build(element, site, [this, &element](int event) { raiseEvent(element, event); });
    HWND handle = control ? control->handle() : nullptr;
    // A component has no window, so nothing below applies to it; it is kept as built.
    if (!handle)
        return control;
    attachControl(handle, *control);
    answerScreenReaders(handle, [this, &element] { return accessibleFacts(element); });
    scale_.scale(*control, element);
    applyTheme(handle, themed_);
    // Moves the control beneath every sibling that exists by now, without changing its place, size
    // or the active window.
    if (kind.stacking == Stacking::Behind)
        SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return control;
}

// Falls back to the outer window when there is no container or the container is a component
// without a window.
HWND LiveWindow::containerFor(LiveControl* container) const
{
    if (!container || !container->handle())
        return window_;
    becomeContainer(container->handle());
    return container->handle();
}

WindowAccessibility LiveWindow::accessibility() const
{
    return WindowAccessibility(description(), services_.texts, [this](Identifier id) { return control(id); });
}

AccessibleFacts LiveWindow::accessibleFacts(const ControlDescription& element) const
{
    const WindowAccessibility told = accessibility();
    // Compares addresses, so only the very element that the Save command would trigger announces
    // Ctrl+S.
    const bool saves = told.commandTarget(KeyCommand::Save) == &element;
    return {.role = systemRole(told.role(element)),
            .name = toWide(told.name(element)),
            .value = toWide(told.value(element)),
            .description = toWide(told.description(element)),
            .shortcut = saves ? L"Ctrl+S" : L""};
}

// Triggers event 0 of the element the command stands for; without such an element the command does
// nothing.
void LiveWindow::runCommand(KeyCommand command)
{
    if (const ControlDescription* target = accessibility().commandTarget(command))
        raiseEvent(*target, 0);
}

bool LiveWindow::runDialog(Identifier element)
{
    LiveControl* dialog = control(element);
    return dialog && dialog->runDialog(window_, saveFolders());
}

// Climbs from the given window through its parents, so a window inside a control finds that
// control, and the innermost described control wins. The first element is skipped because it is
// the outer window. Reaching the outer window or running out of parents gives null.
const ControlDescription* LiveWindow::elementAt(HWND handle) const
{
    for (; handle && handle != window_; handle = GetParent(handle))
        for (const ControlDescription& element : description().elements.subspan(1)) {
            const LiveControl* live = control(element.id);
            if (live && live->handle() == handle)
                return &element;
        }
    return nullptr;
}

LRESULT LiveWindow::previewInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU) {
        const ControlDescription* element = elementAt(reinterpret_cast<HWND>(wParam));
        // Windows sends -1 as the position when the menu was asked for from the keyboard; there is
        // no pointer place then, so the menu opens at the preview with element 0.
        if (lParam == -1)
            askMenu(0, MenuPlace::AtPreview);
        else if (element)
            askMenu(element->id, MenuPlace::AtPointer);
        return 0;
    }
    if (message == previewKeyMessage()) {
        const ControlDescription* focused = elementAt(GetFocus());
        return pressKey(chordOf(wParam), focused ? std::optional(focused->kind) : std::nullopt);
    }
    const ControlDescription* pressed = elementAt(reinterpret_cast<HWND>(wParam));
    // A drag that starts outside every described control answers 0 and begins nothing.
    return pressed && beginDrag(pressed->id);
}

bool LiveWindow::isShown() const { return window_ && IsWindowVisible(window_); }

Rect LiveWindow::frame() const
{
    RECT frame{};
    GetWindowRect(window_, &frame);
    return toRect(frame);
}

Rect LiveWindow::workArea() const
{
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    return toRect(monitor.rcWork);
}

void LiveWindow::moveTo(ScreenPoint place)
{
    SetWindowPos(window_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LiveWindow::close() { DestroyWindow(window_); }

void LiveWindow::show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    focus_.focusFirst();
}

void LiveWindow::setThemed(bool themed)
{
    themed_ = themed;
    controls_.forEach([themed](const LiveControl& control) {
        if (control.handle())
            applyTheme(control.handle(), themed);
    });
    // Marks frames and children for redrawing as well, since the theme changes both; the painting
    // itself waits for the next paint messages.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

std::optional<ByteString> LiveWindow::snapshotOf(RuntimeControl& control)
{
    // Every control of this window is one it built.
    return scale_.snapshotAt(window_, controls_, static_cast<LiveControl&>(control), kLayoutDpi);
}

std::optional<ByteString> LiveWindow::snapshotAtWidth(Identifier element, int width)
{
    const ControlDescription* described = findElement(description(), element);
    LiveControl* live = control(element);
    // Needs a described element, a live control and an open window before a DPI is sought.
    const auto dpi = described && live && window_ ? dpiForWidth(described->rect, width) : std::nullopt;
    return dpi ? scale_.snapshotAt(window_, controls_, *live, *dpi) : std::nullopt;
}

LRESULT LiveWindow::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = scale_.handle(window, controls_, message, wParam, lParam))
        return *answer;
    if (const auto answer = focus_.handle(window, message, wParam))
        return *answer;
    switch (message) {
    case WM_COMMAND:
        if (const auto command = shortcutCommand(wParam, lParam)) {
            runCommand(*command);
            return 0;
        }
        break;
    // Both messages carry the device context in wParam, so one fill serves the screen and a
    // printed picture alike.
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 background_ ? background_.get() : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    // Closing by the user and close() both end here, as DefWindowProcW answers WM_CLOSE with
    // DestroyWindow. The owner is enabled before reportClosing runs.
    case WM_DESTROY:
        if (disabledOwner_)
            EnableWindow(disabledOwner_, TRUE);
        reportClosing();
        break;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    }
    // These message numbers come from function calls and cannot be case labels. The window_ test
    // keeps out messages that arrive during creation or after WM_NCDESTROY.
    if ((message == WM_CONTEXTMENU || message == previewKeyMessage() || message == dragStartMessage()) && window_)
        return previewInput(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace qqam
