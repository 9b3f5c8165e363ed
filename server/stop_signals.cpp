/*
 * Turns a signal into a call from the event loop: the handler writes one byte to a socket pair,
 * and the notifier at the other end reads it and calls stop.
 */
#include "server/stop_signals.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace qqam::server {
namespace {

// At file scope because a signal handler gets no object; so one StopSignals may live at a time.
int pair[2] = {-1, -1};

void tell(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pair[0], &byte, 1);
}

} // namespace

StopSignals::StopSignals(std::function<void()> stop)
{
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
    notifier_ = std::make_unique<QSocketNotifier>(pair[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [stop = std::move(stop)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(pair[1], &byte, 1);
        stop();
    });
    struct sigaction action {};
    action.sa_handler = tell;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals()
{
    // The default actions come back first, so that no handler writes to a closed socket.
    for (const int signal : {SIGTERM, SIGINT})
        std::signal(signal, SIG_DFL);
    notifier_.reset();
    ::close(pair[0]);
    ::close(pair[1]);
}

} // namespace qqam::server
