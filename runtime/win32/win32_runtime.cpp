#include "runtime/win32/win32_runtime.h"

#include "runtime/platform.h"
#include "runtime/web_address.h"
#include "runtime/win32/file_writer.h"
#include "runtime/win32/message_loop.h"
#include "runtime/win32/placement.h"
#include "runtime/win32/snapshot.h"
#include "runtime/win32/wide_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ranges>

namespace qqam {
namespace {

constexpr Integer kXpStyle = 1;

void initialiseCommonControls()
{
    INITCOMMONCONTROLSEX classes{.dwSize = sizeof classes, .dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
}

RECT workAreaNear(HWND window)
{
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

} // namespace

std::unique_ptr<Services> startPlatformRuntime(Program program) { return std::make_unique<Win32Runtime>(program); }

Win32Runtime::Win32Runtime(Program program, FileDialog fileDialog, WebLauncher webLauncher)
    : program_(program), fileDialog_(std::move(fileDialog)), webLauncher_(std::move(webLauncher)),
      windowServices_{.fonts = fonts_,
                      .fileDialog = fileDialog_,
                      .dispatch = [this](LiveWindow& window, const ControlDescription& element,
                                         int event) { dispatch(window, element, event); },
                      .closing = [this](LiveWindow& window) { closing(window); }}
{
    initialiseCommonControls();
    installServices(this);
}

Win32Runtime::~Win32Runtime()
{
    installServices(nullptr);
    mainWindow_ = nullptr;
    windows_.clear();
}

bool Win32Runtime::loadWindow(ElementRef window, std::optional<ElementRef> parent, bool modal)
{
    const WindowDescription* description = findWindow(program_, window.window);
    if (!description || description->ownElement().id != window.element || window.kind != ControlKind::WindowElement)
        return false;
    const LiveWindow* owner = parent ? liveWindow(parent->window) : nullptr;
    return open(*description, owner ? owner->handle() : nullptr, modal) != nullptr;
}

bool Win32Runtime::loadWindow(Identifier window)
{
    const WindowDescription* description = findWindow(program_, window);
    return description && open(*description, nullptr, false);
}

LiveWindow* Win32Runtime::open(const WindowDescription& description, HWND owner, bool modal)
{
    forgetClosedWindows();
    auto& window = windows_.emplace_back(std::make_unique<LiveWindow>(description, windowServices_, owner, themed_));
    if (!window->handle()) {
        windows_.pop_back();
        return nullptr;
    }
    LiveWindow* live = window.get();
    if (!mainWindow_)
        mainWindow_ = live;
    if (modal && owner) {
        EnableWindow(owner, FALSE);
        modalOwners_.emplace_back(live, owner);
    }
    live->raiseEvent(description.ownElement(), 0);
    if (live->handle()) {
        placeBesideOpenWindows(*live);
        live->show();
    }
    return live;
}

void Win32Runtime::placeBesideOpenWindows(LiveWindow& window) const
{
    // Windows described at one place would open on top of each other.
    std::vector<RECT> open;
    for (const auto& other : windows_)
        if (other.get() != &window && other->handle() && IsWindowVisible(other->handle()))
            GetWindowRect(other->handle(), &open.emplace_back());
    RECT described{};
    GetWindowRect(window.handle(), &described);
    const POINT place = qqam::placeBesideOpenWindows(described, open, workAreaNear(window.handle()));
    SetWindowPos(window.handle(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Runtime::dispatch(LiveWindow& window, const ControlDescription& element, int event)
{
    const Handler handler = findBinding(element, event);
    if (!handler)
        return;
    dispatching_.push_back(&window);
    handler();
    dispatching_.pop_back();
}

void Win32Runtime::closing(LiveWindow& window)
{
    const auto modal = std::ranges::find(modalOwners_, &window, &std::pair<const LiveWindow*, HWND>::first);
    if (modal != modalOwners_.end()) {
        EnableWindow(modal->second, TRUE);
        modalOwners_.erase(modal);
    }
    if (&window != mainWindow_)
        return;
    // The other windows belong to the program that is ending.
    for (const auto& other : windows_)
        if (other.get() != &window && other->handle())
            DestroyWindow(other->handle());
    if (looping_)
        PostQuitMessage(0);
}

void Win32Runtime::forgetClosedWindows()
{
    if (!dispatching_.empty())
        return;
    std::erase_if(windows_, [this](const auto& window) { return !window->handle() && window.get() != mainWindow_; });
}

LiveWindow* Win32Runtime::liveWindow(Identifier window) const
{
    const auto isOpen = [window](const LiveWindow* live) {
        return live && live->handle() && live->description().id == window;
    };
    if (const auto found = std::ranges::find_if(dispatching_ | std::views::reverse, isOpen);
        found != dispatching_.rend())
        return *found;
    for (const auto& live : windows_ | std::views::reverse)
        if (isOpen(live.get()))
            return live.get();
    return nullptr;
}

LiveControl* Win32Runtime::liveControl(Identifier window, Identifier control) const
{
    const LiveWindow* live = liveWindow(window);
    return live ? live->control(control) : nullptr;
}

std::optional<Value> Win32Runtime::readProperty(Identifier window, Identifier control, int number)
{
    const LiveControl* live = liveControl(window, control);
    return handed_.handOut(live ? live->read(number) : std::nullopt);
}

void Win32Runtime::writeProperty(Identifier window, Identifier control, int number, const Value& value)
{
    if (LiveControl* live = liveControl(window, control))
        live->write(number, value);
}

void Win32Runtime::releaseValue(Value value)
{
    handed_.takeBack(value);
}

bool Win32Runtime::showDialog(ElementRef dialog)
{
    LiveWindow* window = liveWindow(dialog.window);
    LiveControl* live = window ? window->control(dialog.element) : nullptr;
    return live && live->runDialog(window->handle());
}

Integer Win32Runtime::windowHandle(ElementRef control)
{
    const LiveControl* live = liveControl(control.window, control.element);
    return live ? Integer(reinterpret_cast<INT_PTR>(live->handle())) : 0;
}

bool Win32Runtime::isLiveControlWindow(HWND handle) const
{
    return handle && std::ranges::any_of(windows_, [handle](const auto& window) {
               return window->handle() && IsChild(window->handle(), handle);
           });
}

std::optional<ByteString> Win32Runtime::takeSnapshot(Integer handle)
{
    // Only the program's own controls: a handle is a number a caller could make up.
    const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
    if (!isLiveControlWindow(window))
        return std::nullopt;
    return handed_.handOut(snapshotBmp(window));
}

bool Win32Runtime::writeToFile(Text fileName, Bytes data)
{
    // The window whose handler saves owns what is told about the save; else the newest.
    HWND owner = dispatching_.empty() ? nullptr : dispatching_.back()->handle();
    for (auto live = windows_.rbegin(); !owner && live != windows_.rend(); ++live)
        owner = (*live)->handle();
    return bool(writeFileTellingUser(fileName, data, owner));
}

bool Win32Runtime::openWebAddress(Text address) { return isWebAddress(address) && webLauncher_(toWide(address)); }

bool Win32Runtime::enableXpStyle(Integer style)
{
    if (style != kXpStyle)
        return false;
    if (!themed_)
        for (const auto& window : windows_)
            if (window->handle())
                window->setThemed(true);
    themed_ = true;
    return true;
}

void Win32Runtime::runMessageLoop()
{
    if (!mainWindow_ || !mainWindow_->handle())
        return;
    looping_ = true;
    deliverMessages();
    looping_ = false;
}

void Win32Runtime::exitProgram(int code)
{
    mainWindow_ = nullptr;
    windows_.clear();
    std::fflush(nullptr);
    std::exit(code);
}

} // namespace qqam
