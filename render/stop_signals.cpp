#include "render/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qqam::render {
namespace {

std::atomic<bool> requested{false};
int wakeRead = -1;
int wakeWrite = -1;

void requestStop(int)
{
    const int saved = errno;
    requested = true;
    // Never drained: every later wait sees it too.
    [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite, "!", 1);
    errno = saved;
}

} // namespace

void stopOnSignals()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    // Without SA_RESTART: a write in progress sees EINTR and goes on, and the
    // batch's wait is the descriptor's to end.
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        ::sigaction(signal, &action, nullptr);
}

const std::atomic<bool>& stopRequested() { return requested; }

int stopDescriptor() { return wakeRead; }

} // namespace qqam::render
