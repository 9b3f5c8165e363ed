#pragma once

#include <X11/Xlib.h>
#include <string>

namespace qqam::bench {

// A connection to the X server in DISPLAY, to watch other programs' windows.
class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    // A viewable window whose _NET_WM_NAME is (title), or None.
    Window findViewable(const std::string& title);
    // True once the window holds more than one colour: an unpainted window
    // shows the plain background under it.
    bool showsPaintedPixels(Window window);

private:
    Window search(Window parent, const std::string& title);
    std::string titleOf(Window window);

    Display* display_;
    Atom name_;
    Atom utf8_;
};

} // namespace qqam::bench
