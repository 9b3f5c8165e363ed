/*
 * Runs the program's windows from their descriptions: opens and closes them, passes their events
 * to the bound handlers and answers the service calls those handlers make. Live windows stand in
 * `windows_` in opening order, and `dispatching_` is the stack of windows whose handlers are
 * running; together they settle which window an identifier or a failure box means. A closed
 * window's object is kept while a handler runs, since the handler may belong to it. The first
 * window opened is the main one, and closing it closes the others and ends the message loop.
 */
#include "runtime/core/runtime_core.h"

#include "runtime/core/web_address.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ranges>

namespace qqam {

RuntimeCore::RuntimeCore(Program program, AccessibleTexts texts, Avatars avatars)
    : program_(program), accessibleTexts_(texts), avatars_(avatars), saveFolders_([this] {
          // Where the platform offers no pictures, a dialog opens where it opens by itself.
          PicturePlatform* platform = picturePlatform();
          return platform ? platform->picturesFolder() : std::string();
      })
{
    installServices(this);
}

RuntimeCore::~RuntimeCore()
{
    // Uninstalled before the windows go, so that service calls no longer reach a core that is
    // being taken down.
    installServices(nullptr);
    closeAllWindows();
}

void RuntimeCore::closeAllWindows()
{
    // Cleared first: a window that reports its closing while it is destroyed is then not taken for
    // the main one, and `closing` does not walk a list that is being emptied.
    mainWindow_ = nullptr;
    // Newest first: a window never outlives the windows it owns.
    while (!windows_.empty())
        windows_.pop_back();
}

bool RuntimeCore::loadWindow(ElementRef window, std::optional<ElementRef> parent, bool modal)
{
    const WindowDescription* description = findWindow(program_, window.window);
    // The reference must name the window's own element and carry the window kind; a reference to a
    // control opens nothing.
    if (!description || description->ownElement().id != window.element || window.kind != ControlKind::WindowElement)
        return false;
    // A parent that is named but not open gives a null owner, the same as no parent.
    return open(*description, parent ? runtimeWindow(parent->window) : nullptr, modal) != nullptr;
}

bool RuntimeCore::loadWindow(Identifier window)
{
    const WindowDescription* description = findWindow(program_, window);
    return description && open(*description, nullptr, false);
}

RuntimeWindow* RuntimeCore::open(const WindowDescription& description, RuntimeWindow* owner, bool modal)
{
    forgetClosedWindows();
    auto created = createWindow(description, owner, modal, *this);
    if (!created || !created->isOpen())
        return nullptr;
    // The plain pointer survives growth of the list when the handler below opens more windows,
    // because the list holds windows by pointer.
    RuntimeWindow* window = windows_.emplace_back(std::move(created)).get();
    if (!mainWindow_)
        mainWindow_ = window;
    // Raised before the window is placed and shown, so the handler's changes are in place by then.
    // The handler may also close the window, hence the test that follows.
    window->raiseEvent(description.ownElement(), 0);
    if (window->isOpen()) {
        placeBesideOpenWindows(*window);
        window->show();
    }
    // A window closed by its own handler is still returned, so loadWindow answers true for it.
    return window;
}

void RuntimeCore::placeBesideOpenWindows(RuntimeWindow& window) const
{
    // Windows described at one place would open on top of each other.
    std::vector<Rect> shown;
    for (const auto& other : windows_)
        if (other.get() != &window && other->isOpen() && other->isShown())
            shown.push_back(other->frame());
    // The built frame, not the described one: at a high display scale it is
    // larger, and only it tells whether the window fits beside the others.
    const Rect built = window.frame();
    const ScreenPoint place = qqam::placeBesideOpenWindows(built, shown, window.workArea());
    if (place != ScreenPoint{built.left, built.top})
        window.moveTo(place);
}

void RuntimeCore::forgetClosedWindows()
{
    // A handler may close the window whose event is running.
    if (!dispatching_.empty())
        return;
    // The main window's object stays even when closed, because `mainWindow_` still points to it
    // and runMessageLoop asks it whether it is open.
    std::erase_if(windows_, [this](const auto& window) { return !window->isOpen() && window.get() != mainWindow_; });
}

void RuntimeCore::raised(RuntimeWindow& window, const ControlDescription& element, int event)
{
    const Handler handler = findBinding(element, event);
    if (!handler)
        return;
    // Handlers nest: one that opens a window sets off that window's event before it returns, so
    // the back of the stack is the innermost.
    dispatching_.push_back(&window);
    handler();
    dispatching_.pop_back();
}

void RuntimeCore::closing(RuntimeWindow& window)
{
    if (&window != mainWindow_)
        return;
    // The other windows belong to the program that is ending.
    for (const auto& other : windows_)
        if (other.get() != &window && other->isOpen())
            other->close();
    // With no loop running there is nothing to end; a main window closed that early keeps
    // runMessageLoop from starting one.
    if (looping_)
        endMessageLoop();
}

std::optional<PreviewPictures> RuntimeCore::previewPictures()
{
    PicturePlatform* platform = picturePlatform();
    if (!platform)
        return std::nullopt;
    // The callback holds `this`, so the result must not outlive the core; the callers here make a
    // new one for each request and drop it.
    return PreviewPictures(*platform, [this](Text fileName, Bytes data, RuntimeWindow* owner, NamedBy namer) {
        return saveAndTellFailure(fileName, data, owner, namer);
    }, saveFolders_);
}

bool RuntimeCore::menuAsked(RuntimeWindow& window, Identifier element, MenuPlace place)
{
    const ExportTarget* avatar = findAvatar(avatars_, window.description().id);
    // A menu asked from the keyboard has no element under a pointer, so only AtPointer is tested
    // against the preview.
    if (!avatar || (place == MenuPlace::AtPointer && !liesOnPreview(window.description(), avatar->source, element)))
        return false;
    auto pictures = previewPictures();
    if (!pictures)
        return false;
    pictures->offerMenu(window, *avatar, place);
    return true;
}

bool RuntimeCore::keyPressed(RuntimeWindow& window, KeyChord chord, std::optional<ControlKind> focusKind)
{
    const ExportTarget* avatar = findAvatar(avatars_, window.description().id);
    const std::optional<PreviewCommand> command = previewCommandFor(chord, focusKind);
    // Having `pictures` implies both an avatar and a command, which is what makes the dereferences
    // below valid.
    auto pictures = avatar && command ? previewPictures() : std::nullopt;
    if (!pictures)
        return false;
    if (*command == PreviewCommand::OpenMenu)
        pictures->offerMenu(window, *avatar, MenuPlace::AtPreview);
    else
        pictures->copy(window, *avatar, std::nullopt);
    return true;
}

bool RuntimeCore::dragBegun(RuntimeWindow& window, Identifier element)
{
    const ExportTarget* avatar = findAvatar(avatars_, window.description().id);
    auto pictures = avatar && liesOnPreview(window.description(), avatar->source, element) ? previewPictures()
                                                                                            : std::nullopt;
    if (!pictures)
        return false;
    pictures->drag(window, *avatar);
    return true;
}

RuntimeWindow* RuntimeCore::runtimeWindow(Identifier window) const
{
    const auto isOpen = [window](const RuntimeWindow* live) { return live->isOpen() && live->description().id == window; };
    // Several open windows can share one description. With A1 and then A2 open, a handler running
    // in A1 finds A1, though A2 is newer; outside their handlers the newest, A2, is found.
    if (const auto found = std::ranges::find_if(dispatching_ | std::views::reverse, isOpen);
        found != dispatching_.rend())
        return *found;
    for (const auto& live : windows_ | std::views::reverse)
        if (isOpen(live.get()))
            return live.get();
    return nullptr;
}

RuntimeControl* RuntimeCore::runtimeControl(Identifier window, Identifier control) const
{
    const RuntimeWindow* live = runtimeWindow(window);
    return live ? live->control(control) : nullptr;
}

std::optional<Value> RuntimeCore::readProperty(Identifier window, Identifier control, int number)
{
    const RuntimeControl* live = runtimeControl(window, control);
    // A missing window, control or property comes out as nothing and leaves the count of handed
    // values as it was.
    return handedValues_.handOut(live ? live->read(number) : std::nullopt);
}

void RuntimeCore::writeProperty(Identifier window, Identifier control, int number, const Value& value)
{
    if (RuntimeControl* live = runtimeControl(window, control))
        live->write(number, value);
}

void RuntimeCore::releaseValue(Value value) { handedValues_.takeBack(value); }

bool RuntimeCore::showDialog(ElementRef dialog)
{
    RuntimeWindow* window = runtimeWindow(dialog.window);
    return window && window->runDialog(dialog.element);
}

Integer RuntimeCore::windowHandle(ElementRef control)
{
    RuntimeControl* live = runtimeControl(control.window, control.element);
    return live ? live->nativeHandle() : 0;
}

// Searches the open windows in opening order, from each one's second element on. Callers must keep
// 0 out, since windowHandle gives 0 for a control it cannot find.
RuntimeCore::OpenControl RuntimeCore::controlWithHandle(Integer handle) const
{
    for (const auto& window : windows_) {
        if (!window->isOpen())
            continue;
        for (const ControlDescription& element : window->description().elements.subspan(1))
            if (RuntimeControl* control = window->control(element.id); control && control->nativeHandle() == handle)
                return {window.get(), control};
    }
    return {};
}

std::optional<ByteString> RuntimeCore::takeSnapshot(Integer handle)
{
    // Only the program's own controls: a handle is a number a caller could make up.
    const OpenControl found = handle ? controlWithHandle(handle) : OpenControl{};
    return handedValues_.handOut(found.control ? found.window->snapshotOf(*found.control) : std::nullopt);
}

bool RuntimeCore::writeToFile(Text fileName, Bytes data)
{
    return saveAndTellFailure(fileName, data, activeWindow(), NamedBy::User);
}

bool RuntimeCore::saveAndTellFailure(Text fileName, Bytes data, RuntimeWindow* owner, NamedBy namer)
{
    // A save without a name returns false but shows no box, and only a successful save under a
    // user's name changes the folder proposed later.
    const WriteResult result = saveFile(fileSystem(), nativeFileName(fileName), data, InPlace::Allowed);
    // No name is a dialog the user cancelled: nothing to tell.
    if (!result && result.error != SaveError::NoName)
        tellSaveFailure(owner, fileName, result);
    else if (result && namer == NamedBy::User)
        saveFolders_.saved(fileName);
    return bool(result);
}

RuntimeWindow* RuntimeCore::activeWindow() const
{
    // Only the innermost handler's window is considered; if it has closed, the newest open window
    // stands in, not the next one down the stack.
    if (!dispatching_.empty() && dispatching_.back()->isOpen())
        return dispatching_.back();
    for (const auto& live : windows_ | std::views::reverse)
        if (live->isOpen())
            return live.get();
    return nullptr;
}

bool RuntimeCore::openWebAddress(Text address)
{
    // Text that is no web address is turned away without a box; only a browser that did not open
    // is told.
    if (!isWebAddress(address))
        return false;
    if (openWebPage(address))
        return true;
    // A click that does nothing visible leaves the user guessing.
    tellFailure(activeWindow(), kNoBrowserTitle, noBrowserText(address));
    return false;
}

bool RuntimeCore::enableXpStyle(Integer style)
{
    if (style != kXpStyle)
        return false;
    // Only the first call switches the open windows over; later calls with the same style just
    // answer true.
    if (!themed_) {
        useThemedStyle();
        for (const auto& window : windows_)
            if (window->isOpen())
                window->useThemedDrawing();
    }
    themed_ = true;
    return true;
}

void RuntimeCore::runMessageLoop()
{
    if (!mainWindow_ || !mainWindow_->isOpen())
        return;
    // The flag spans exactly the delivery of messages, so `closing` asks for an end only while
    // there is a loop to end.
    looping_ = true;
    deliverMessages();
    looping_ = false;
}

void RuntimeCore::exitProgram(int code)
{
    // std::exit does not unwind the stack, so local objects are not destroyed; the windows are
    // closed by hand, before the platform ends.
    closeAllWindows();
    endPlatform();
    std::fflush(nullptr);
    std::exit(code);
}

} // namespace qqam
