#pragma once

#include "model/model.h"
#include "runtime/core/preview_menu.h"
#include "runtime/core/save_folders.h"
#include "runtime/core/services.h"
#include "runtime/core/window_geometry.h"

#include <optional>

namespace qqam {

// What the runtime asks of every live control, whatever its kind and
// platform. Property numbers mean different things in different kinds; a
// number a kind lacks reads as nothing and is ignored on write.
class RuntimeControl {
public:
    virtual ~RuntimeControl() = default;

    virtual std::optional<Value> read(int /*number*/) const { return std::nullopt; }
    virtual void write(int /*number*/, const Value& /*value*/) {}
    // The native window handle handlers see; 0 for a component, which has no window.
    virtual Integer nativeHandle() = 0;
    // A complete 24-bit BMP file of the control and what lies on it, as drawn now.
    virtual std::optional<ByteString> snapshot() = 0;
};

// A kind's own fields; a description that stores none gets the defaults.
template <typename Fields>
Fields ownFields(const ControlDescription& description)
{
    const auto* fields = std::get_if<Fields>(&description.own);
    return fields ? *fields : Fields{};
}

class RuntimeWindow;

// What a live window tells the runtime that opened it.
class WindowEvents {
public:
    virtual void raised(RuntimeWindow& window, const ControlDescription& element, int event) = 0;
    // As the window goes, while its controls still exist.
    virtual void closing(RuntimeWindow& window) = 0;
    // The user asked for a menu: with the pointer on `element`, or from the
    // keyboard anywhere in the window (AtPreview; `element` then says
    // nothing). True where the window's preview answered it.
    virtual bool menuAsked(RuntimeWindow& window, Identifier element, MenuPlace place) = 0;
    // A key that the control with the keyboard left alone, with that
    // control's kind; true where it did something.
    virtual bool keyPressed(RuntimeWindow& window, KeyChord chord, std::optional<ControlKind> focusKind) = 0;
    // The pointer, pressed on `element`, moved far enough to drag; true
    // where a drag ran.
    virtual bool dragBegun(RuntimeWindow& window, Identifier element) = 0;
    // The folders that every save dialog of the run opens in.
    virtual SaveFolders& saveFolders() = 0;

protected:
    ~WindowEvents() = default;
};

// A window built from its description by a platform layer: the own element
// is the window, every further element a live control of its kind.
class RuntimeWindow {
public:
    RuntimeWindow(const WindowDescription& description, WindowEvents& events)
        : description_(description), events_(events)
    {
    }
    virtual ~RuntimeWindow() = default;
    RuntimeWindow(const RuntimeWindow&) = delete;
    RuntimeWindow& operator=(const RuntimeWindow&) = delete;

    const WindowDescription& description() const { return description_; }
    void raiseEvent(const ControlDescription& element, int event) { events_.raised(*this, element, event); }
    bool askMenu(Identifier element, MenuPlace place) { return events_.menuAsked(*this, element, place); }
    bool pressKey(KeyChord chord, std::optional<ControlKind> focusKind)
    {
        return events_.keyPressed(*this, chord, focusKind);
    }
    bool beginDrag(Identifier element) { return events_.dragBegun(*this, element); }
    SaveFolders& saveFolders() { return events_.saveFolders(); }

    // False once the user or the program has closed it.
    virtual bool isOpen() const = 0;
    // Nothing for an identifier the window lacks or a kind the platform lacks.
    virtual RuntimeControl* control(Identifier element) const = 0;
    // Runs the element as a dialog over this window; false where it is none or was cancelled.
    virtual bool runDialog(Identifier element) = 0;
    virtual bool isShown() const = 0;
    // The outer window, frame included, as built at this screen's scale:
    // where it is, or where it will show.
    virtual Rect frame() const = 0;
    // Where windows may go on the screen that this window is on.
    virtual Rect workArea() const = 0;
    virtual void moveTo(ScreenPoint place) = 0;
    // Shows the window with the keyboard at its first place.
    virtual void show() = 0;
    virtual void close() = 0;
    // Redraws in the system's theme, where a platform themes window by window.
    virtual void useThemedDrawing() {}
    // One of its controls' snapshots, drawn as laid out at the layout's DPI
    // whatever the screen's scale, where the platform scales windows itself.
    virtual std::optional<ByteString> snapshotOf(RuntimeControl& control) { return control.snapshot(); }

protected:
    void reportClosing() { events_.closing(*this); }

private:
    const WindowDescription& description_;
    WindowEvents& events_;
};

} // namespace qqam
