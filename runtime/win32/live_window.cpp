#include "runtime/win32/live_window.h"

#include "model/lookup.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/focus_order.h"
#include "runtime/core/window_geometry.h"
#include "runtime/win32/dpi.h"
#include "runtime/win32/preview_input.h"
#include "runtime/win32/kinds/kind_table.h"
#include "runtime/win32/message_loop.h"
#include "runtime/win32/reflection.h"
#include "runtime/win32/wide_text.h"

#include <uxtheme.h>

#include <map>

namespace qqam {
namespace {

// Clear of IDOK and IDCANCEL, which the keyboard handling sends on its own.
constexpr int kFirstControlId = 1000;
// A fixed frame: nothing to maximise or resize.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

constexpr DWORD kWindowExtendedStyle = WS_EX_CONTROLPARENT;

// Windows 10 1703 and later ask it before WM_DPICHANGED; older headers lack it.
constexpr UINT kGetDpiScaledSize = 0x02E4;

RECT toRect(const Rect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

// The described client area at `dpi` with this system's frame and caption
// around it, at the described place.
RECT outerRect(const Rect& described, UINT dpi)
{
    const ClientSize client = describedClientSize(described);
    const auto scaled = [dpi](std::int32_t pixels) { return scaleToDpi(pixels, std::int32_t(dpi)); };
    const RECT outer = outerAroundClient({0, 0, scaled(client.width), scaled(client.height)}, kWindowStyle,
                                         kWindowExtendedStyle, dpi);
    return {described.left, described.top, described.left + (outer.right - outer.left),
            described.top + (outer.bottom - outer.top)};
}

std::optional<LogFont> describedFont(const ControlDescription& element)
{
    if (const auto* caption = std::get_if<CaptionFields>(&element.own))
        return caption->font;
    if (const auto* edit = std::get_if<EditBoxFields>(&element.own))
        return edit->font;
    if (const auto* group = std::get_if<GroupBoxFields>(&element.own))
        return group->font;
    return std::nullopt;
}

DWORD controlStyle(const ControlDescription& element)
{
    return WS_CHILD | WS_CLIPSIBLINGS | (element.visible() ? WS_VISIBLE : 0) | (element.takesFocus() ? WS_TABSTOP : 0);
}

void applyTheme(HWND control, bool themed)
{
    // An empty theme name draws the control the classic way.
    SetWindowTheme(control, themed ? nullptr : L"", themed ? nullptr : L"");
}

void becomeContainer(HWND container)
{
    SetWindowLongPtrW(container, GWL_STYLE, GetWindowLongPtrW(container, GWL_STYLE) | WS_CLIPCHILDREN);
    SetWindowLongPtrW(container, GWL_EXSTYLE, GetWindowLongPtrW(container, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    reflectNotifications(container);
}

bool isPushButton(HWND control)
{
    const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

Rect toRect(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

} // namespace

LiveWindow::LiveWindow(const WindowDescription& description, WindowEvents& events, WindowServices& services,
                       WindowOpening opening)
    : RuntimeWindow(description, events), services_(services)
{
    const ControlDescription& own = description.ownElement();
    const auto fields = ownFields<WindowFields>(own);
    if (isDescribed(fields.background))
        background_.reset(CreateSolidBrush(fields.background));
    dpi_ = dpiOfMonitorAt(toRect(own.rect));
    laidOutAt_ = dpi_;
    window_ = createOwnWindow(kProgramWindowClass, {.style = kWindowStyle, .extendedStyle = kWindowExtendedStyle},
                              toWide(fields.caption).c_str(), outerRect(own.rect, dpi_), opening.owner, 0, *this);
    reflectNotifications(window_);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(services_.fonts.font(std::nullopt, dpi_)), FALSE);
    for (const ControlDescription& element : description.elements.subspan(1))
        if (LiveControl* control = build(element))
            place(*control, element, findKind(element.kind)->stacking, opening.themed);
    orderForTabbing();
    if (window_ && opening.modal && opening.owner) {
        EnableWindow(opening.owner, FALSE);
        disabledOwner_ = opening.owner;
    }
}

LiveWindow::~LiveWindow()
{
    // The controls' windows go with it, before the objects behind them.
    if (window_)
        DestroyWindow(window_);
}

LiveControl* LiveWindow::control(Identifier element) const
{
    const auto found = controls_.find(element);
    return found == controls_.end() ? nullptr : found->second.get();
}

bool LiveWindow::runDialog(Identifier element)
{
    LiveControl* dialog = control(element);
    return dialog && dialog->runDialog(window_, saveFolders());
}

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
    const ControlDescription* first = initialFocus(description());
    const LiveControl* focus = first ? control(first->id) : nullptr;
    if (focus && focus->handle())
        SetFocus(focus->handle());
}

void LiveWindow::setThemed(bool themed)
{
    for (const auto& [id, control] : controls_)
        if (control && control->handle())
            applyTheme(control->handle(), themed);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

LiveControl* LiveWindow::build(const ControlDescription& element)
{
    if (const auto built = controls_.find(element.id); built != controls_.end())
        return built->second.get();
    // Held empty while the parent is built, so that a parent cycle ends.
    controls_.emplace(element.id, nullptr);
    const auto kind = findKind(element.kind);
    if (!kind)
        return nullptr;
    const auto index = &element - description().elements.data();
    const ControlSite site{.parent = containerFor(element),
                           .id = kFirstControlId + int(index),
                           .style = controlStyle(element),
                           .place = toRect(scaleToDpi(element.rect, std::int32_t(dpi_))),
                           .fileDialog = &services_.fileDialog};
    auto& control = controls_[element.id];
    control = kind->build(element, site, [this, &element](int event) { raiseEvent(element, event); });
    return control.get();
}

HWND LiveWindow::containerFor(const ControlDescription& element)
{
    const ControlDescription* parent = element.parent ? findElement(description(), element.parent) : nullptr;
    const LiveControl* container = parent ? build(*parent) : nullptr;
    if (!container || !container->handle())
        return window_;
    becomeContainer(container->handle());
    return container->handle();
}

void LiveWindow::place(LiveControl& control, const ControlDescription& element, Stacking stacking, bool themed)
{
    HWND handle = control.handle();
    if (!handle)
        return;
    attachControl(handle, control);
    answerScreenReaders(handle, [this, &element] { return accessibleFacts(element); });
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(services_.fonts.font(describedFont(element), dpi_)),
                 FALSE);
    applyTheme(handle, themed);
    if (stacking == Stacking::Behind)
        SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LiveWindow::layOut(UINT dpi, bool drawn)
{
    const UINT quiet = drawn ? 0 : SWP_NOREDRAW | SWP_NOCOPYBITS;
    laidOutAt_ = dpi;
    for (const ControlDescription& element : description().elements.subspan(1)) {
        const LiveControl* live = control(element.id);
        HWND handle = live ? live->handle() : nullptr;
        if (!handle)
            continue;
        const Rect place = scaleToDpi(element.rect, std::int32_t(dpi));
        SetWindowPos(handle, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | quiet);
        SendMessageW(handle, WM_SETFONT,
                     reinterpret_cast<WPARAM>(services_.fonts.font(describedFont(element), dpi)), drawn);
    }
}

void LiveWindow::moveToNewDpi(UINT dpi, const RECT& suggested)
{
    dpi_ = dpi;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(services_.fonts.font(std::nullopt, dpi_)), FALSE);
    layOut(dpi_, true);
}

void LiveWindow::layOutForSnapshot(UINT dpi)
{
    const UINT wanted = dpi ? dpi : dpi_;
    if (wanted == laidOutAt_)
        return;
    layOut(wanted, false);
    // Back at the window's own DPI, every control is drawn again as it was.
    if (!dpi)
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void LiveWindow::orderForTabbing()
{
    // The keyboard moves through sibling windows in their stacking order.
    std::map<HWND, HWND> lastInParent;
    for (const ControlDescription* stop : tabOrder(description())) {
        const LiveControl* live = control(stop->id);
        HWND handle = live ? live->handle() : nullptr;
        if (!handle)
            continue;
        const auto [last, first] = lastInParent.try_emplace(GetParent(handle), HWND_TOP);
        SetWindowPos(handle, last->second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        last->second = handle;
    }
}

WindowAccessibility LiveWindow::accessibility() const
{
    return WindowAccessibility(description(), services_.texts, [this](Identifier id) { return control(id); });
}

AccessibleFacts LiveWindow::accessibleFacts(const ControlDescription& element) const
{
    const WindowAccessibility told = accessibility();
    const bool saves = told.commandTarget(KeyCommand::Save) == &element;
    return {.role = systemRole(told.role(element)),
            .name = toWide(told.name(element)),
            .value = toWide(told.value(element)),
            .description = toWide(told.description(element)),
            .shortcut = saves ? L"Ctrl+S" : L""};
}

void LiveWindow::runCommand(KeyCommand command)
{
    if (const ControlDescription* target = accessibility().commandTarget(command))
        raiseEvent(*target, 0);
}

LRESULT LiveWindow::defaultButton() const
{
    // Enter presses the push button that has the keyboard.
    HWND focus = GetFocus();
    if (!focus || !IsChild(window_, focus) || !isPushButton(focus))
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

LRESULT LiveWindow::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 background_ ? background_.get() : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case DM_GETDEFID:
        return defaultButton();
    case WM_COMMAND:
        if (const auto command = shortcutCommand(wParam, lParam)) {
            runCommand(*command);
            return 0;
        }
        break;
    case kGetDpiScaledSize: {
        // The described client area at the new DPI, rather than the whole
        // window scaled, whose frame does not scale by the same ratio.
        const RECT outer = outerRect(description().ownElement().rect, UINT(wParam));
        *reinterpret_cast<SIZE*>(lParam) = {outer.right - outer.left, outer.bottom - outer.top};
        return TRUE;
    }
    case WM_DPICHANGED:
        moveToNewDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus_ = GetFocus();
        else if (lastFocus_ && IsChild(window, lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (disabledOwner_)
            EnableWindow(disabledOwner_, TRUE);
        reportClosing();
        break;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    }
    if ((message == WM_CONTEXTMENU || message == previewKeyMessage() || message == dragStartMessage()) && window_)
        return previewInput(message, wParam, lParam);
    if (message == layOutAtDpiMessage() && window_) {
        layOutForSnapshot(UINT(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace qqam
