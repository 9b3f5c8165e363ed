/*
 * Finds another program's window by its title through Xlib and tells whether anything has been
 * drawn in it. findViewable() walks the window tree down from the root with search(), which asks
 * titleOf() about the viewable windows it reaches. The atoms that titleOf() needs are looked up in
 * the constructor, so isOpen() must be true before a search. Request errors are swallowed, so a
 * failed call shows only in its result.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace qqam::bench {
namespace {

// Windows come and go while they are watched; a vanished one just does not match.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

XConnection::XConnection() : display_(XOpenDisplay(nullptr))
{
    // The handler is process-wide; Xlib's default one would end the program when a request names a
    // window that has just closed.
    XSetErrorHandler(ignoreErrors);
    if (!display_)
        return;
    name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
}

XConnection::~XConnection()
{
    if (display_)
        XCloseDisplay(display_);
}

Window XConnection::findViewable(const std::string& title) { return search(DefaultRootWindow(display_), title); }

Window XConnection::search(Window parent, const std::string& title)
{
    Window root = None;
    Window grandparent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, parent, &root, &grandparent, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        // A window that is not viewable is skipped with its whole subtree, since nothing below it
        // can be viewable either.
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        found = titleOf(children[i]) == title ? children[i] : search(children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

std::string XConnection::titleOf(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long length = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The limit counts 32-bit units: 256 of them make 1024 bytes, so a longer title comes back
    // cut.
    if (XGetWindowProperty(display_, window, name_, 0, 256, False, utf8_, &type, &format, &length, &remaining,
                           &data) != Success ||
        !data)
        return {};
    std::string title(reinterpret_cast<const char*>(data), length);
    XFree(data);
    return title;
}

bool XConnection::showsPaintedPixels(Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    // A window partly off the screen makes XGetImage fail, which counts as not painted.
    XImage* image = XGetImage(display_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y)
        for (int x = 0; x < image->width && !varied; ++x)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

} // namespace qqam::bench
