// Waits until no X client holds the pointer, for the end-to-end tests. The
// window manager holds a click's press until it has acted on it, and the
// program holds the pointer from the press to the release; once neither does,
// the click has reached the program, and keys sent after it arrive after it.
//
//   pointer_free   exit code 0 once the pointer is free, 1 if it is still
//                  held after 20 seconds, 2 without a display
#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr auto kDeadline = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(10);

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Taking the pointer for an instant succeeds only while no one else holds it.
bool pointerFree(Display* display)
{
    const int status = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync, GrabModeAsync,
                                    None, None, CurrentTime);
    if (status != GrabSuccess)
        return false;
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return true;
}

} // namespace

int main()
{
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    if (!display)
        return 2;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!pointerFree(display.get())) {
        if (std::chrono::steady_clock::now() > deadline)
            return 1;
        std::this_thread::sleep_for(kPoll);
    }
    return 0;
}
