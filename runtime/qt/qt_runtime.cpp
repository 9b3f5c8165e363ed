#include "runtime/qt/qt_runtime.h"

#include "runtime/platform.h"

#include "runtime/qt/file_writer.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/live_window.h"
#include "runtime/qt/runtime_folder.h"
#include "runtime/qt/snapshot.h"
#include "runtime/qt/web_address.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ranges>

namespace qqam {
namespace {

constexpr Integer kXpStyle = 1;
constexpr int kWindowGap = 8;
constexpr int kCascade = 24;

// The application needs an argument count that outlives it; the program
// itself reads no command line.
int applicationArgc = 1;
char applicationName[] = "qq-avatar-maker";
char* applicationArgv[] = {applicationName, nullptr};

QString themedStyleName()
{
    const QStringList available = QStyleFactory::keys();
    return available.contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive) ? QStringLiteral("windowsvista")
                                                                                   : QStringLiteral("Fusion");
}

} // namespace

QtRuntime::QtRuntime(Program program) : program_(program)
{
    if (!QApplication::instance()) {
        nameRuntimeFolder();
        ownApplication_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // Built into the program, so windows show it wherever the program runs from.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/qq-avatar-maker.ico")));
    installFontSubstitutions();
    // Qt's own dialogs then speak the user's language.
    if (qtTexts_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts_);
    QApplication::setStyle(QStringLiteral("Windows"));
    installServices(this);
}

std::unique_ptr<Services> startPlatformRuntime(Program program) { return std::make_unique<QtRuntime>(program); }

QtRuntime::~QtRuntime()
{
    installServices(nullptr);
    for (const auto& window : windows_)
        delete window.data();
}

bool QtRuntime::loadWindow(ElementRef window, std::optional<ElementRef> parent, bool modal)
{
    const WindowDescription* description = findWindow(program_, window.window);
    if (!description || description->ownElement().id != window.element || window.kind != ControlKind::WindowElement)
        return false;
    LiveWindow* parentWindow = parent ? liveWindow(parent->window) : nullptr;
    return open(*description, parentWindow, modal) != nullptr;
}

bool QtRuntime::loadWindow(Identifier window)
{
    const WindowDescription* description = findWindow(program_, window);
    return description && open(*description, nullptr, false);
}

LiveWindow* QtRuntime::open(const WindowDescription& description, QWidget* parent, bool modal)
{
    auto* window = new LiveWindow(description, [this](LiveWindow& live, const ControlDescription& element,
                                                      int event) { dispatch(live, element, event); });
    window->setFont(windowDefaultFont());
    if (parent)
        window->setParent(parent, window->windowFlags());
    window->setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    std::erase_if(windows_, [](const QPointer<LiveWindow>& open) { return open.isNull(); });
    windows_.emplace_back(window);
    if (!mainWindow_) {
        mainWindow_ = window;
        QObject::connect(window, &QObject::destroyed, window, [this] { mainWindowClosed(); });
    }
    window->raiseEvent(description.ownElement(), 0);
    placeBesideOpenWindows(*window);
    window->show();
    return window;
}

void QtRuntime::placeBesideOpenWindows(LiveWindow& window) const
{
    // Windows described at one place would open on top of each other; a new
    // one goes beside those already open, or cascades where the screen ends.
    QRect occupied;
    for (const auto& open : windows_)
        if (open && open.data() != &window && open->isVisible())
            occupied |= open->frameGeometry();
    const QRect described = window.describedFrame();
    if (occupied.isNull() || !occupied.intersects(described))
        return;
    const QRect screen = window.screen() ? window.screen()->availableGeometry() : QRect();
    const QPoint beside(occupied.right() + kWindowGap, described.top());
    if (screen.contains(QRect(beside, described.size())))
        window.move(beside);
    else
        window.move(described.topLeft() + QPoint(kCascade, kCascade) * int(windows_.size() - 1));
}

void QtRuntime::dispatch(LiveWindow& window, const ControlDescription& element, int event)
{
    const Handler handler = findBinding(element, event);
    if (!handler)
        return;
    dispatching_.push_back(&window);
    handler();
    dispatching_.pop_back();
}

LiveWindow* QtRuntime::liveWindow(Identifier window) const
{
    const auto hasId = [window](const LiveWindow* live) { return live && live->description().id == window; };
    if (const auto found = std::ranges::find_if(dispatching_ | std::views::reverse, hasId);
        found != dispatching_.rend())
        return *found;
    for (const auto& live : windows_ | std::views::reverse)
        if (hasId(live.data()))
            return live.data();
    return nullptr;
}

LiveControl* QtRuntime::liveControl(Identifier window, Identifier control) const
{
    const LiveWindow* live = liveWindow(window);
    return live ? live->control(control) : nullptr;
}

std::optional<Value> QtRuntime::readProperty(Identifier window, Identifier control, int number)
{
    const LiveControl* live = liveControl(window, control);
    return handed_.handOut(live ? live->read(number) : std::nullopt);
}

void QtRuntime::writeProperty(Identifier window, Identifier control, int number, const Value& value)
{
    if (LiveControl* live = liveControl(window, control))
        live->write(number, value);
}

void QtRuntime::releaseValue(Value value)
{
    handed_.takeBack(value);
}

bool QtRuntime::showDialog(ElementRef dialog)
{
    LiveWindow* window = liveWindow(dialog.window);
    LiveControl* live = window ? window->control(dialog.element) : nullptr;
    return live && live->runDialog(*window);
}

Integer QtRuntime::windowHandle(ElementRef control)
{
    LiveControl* live = liveControl(control.window, control.element);
    QWidget* widget = live ? live->widget() : nullptr;
    if (!widget)
        return 0;
    const auto found = std::ranges::find_if(handles_, [widget](const auto& handle) { return handle == widget; });
    if (found != handles_.end())
        return Integer(found - handles_.begin()) + 1;
    handles_.emplace_back(widget);
    return Integer(handles_.size());
}

std::optional<ByteString> QtRuntime::takeSnapshot(Integer handle)
{
    if (handle < 1 || handle > Integer(handles_.size()) || !handles_[std::size_t(handle - 1)])
        return std::nullopt;
    return handed_.handOut(snapshotBmp(*handles_[std::size_t(handle - 1)]));
}

bool QtRuntime::writeToFile(Text fileName, Bytes data) { return writeFileAtomically(fileName, data); }

bool QtRuntime::openWebAddress(Text address) { return openWebAddressInBrowser(address); }

bool QtRuntime::enableXpStyle(Integer style)
{
    if (style != kXpStyle)
        return false;
    if (!themed_)
        QApplication::setStyle(themedStyleName());
    themed_ = true;
    return true;
}

void QtRuntime::runMessageLoop()
{
    if (!mainWindow_)
        return;
    looping_ = true;
    QApplication::exec();
    looping_ = false;
}

void QtRuntime::mainWindowClosed()
{
    // The other windows belong to the program that is ending.
    QApplication::closeAllWindows();
    if (looping_)
        QApplication::quit();
}

void QtRuntime::exitProgram(int code)
{
    for (const auto& window : windows_)
        delete window.data();
    ownApplication_.reset();
    std::fflush(nullptr);
    std::exit(code);
}

} // namespace qqam
