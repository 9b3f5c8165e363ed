// qq-avatar-server: the avatars over HTTP, for pages and phones.

#include "render/avatar_renderer.h"
#include "render/quiet_platform.h"
#include "server/heartbeat.h"
#include "server/http_daemon.h"
#include "server/stop_signals.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace qqam::server;

constexpr int kStarted = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// Requests in flight at a stop get this long to be answered.
constexpr auto kDrainBound = std::chrono::seconds(10);
// How often the drain looks whether everything is answered.
constexpr auto kDrainPoll = std::chrono::milliseconds(10);

// Hands the status back, so a caller can report and return in one statement.
int complain(const std::string& problem, int status)
{
    std::fprintf(stderr, "qq-avatar-server: %s\n", problem.c_str());
    return status;
}

// Every idle connection holds a descriptor: the soft limit (often 1024)
// goes up to the hard one.
void allowManyConnections()
{
    rlimit files{};
    // A failure here is no reason to stop: the server then runs with the limit it has.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::string served(const ServerOptions& options, int port)
{
    const bool ipv6 = options.address.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + options.address + "]" : options.address;
    return "http://" + host + ":" + std::to_string(port) + "/";
}

// Stops taking connections and ends the loop once nothing is in flight, or
// at the bound; `drained` tells which.
void drainThenQuit(HttpDaemon& daemon, Workshop& workshop, QTimer& poll, bool& drained)
{
    daemon.stopAccepting();
    const auto deadline = std::chrono::steady_clock::now() + kDrainBound;
    // The deadline is captured by value, since it is a local gone by the first tick; the others
    // belong to serve and outlast the loop.
    QObject::connect(&poll, &QTimer::timeout, [&daemon, &workshop, &drained, deadline] {
        // Both are asked: the daemon counts requests not yet ended, the workshop the drawings it
        // still holds.
        drained = daemon.idle() && workshop.inFlight() == 0;
        if (drained || std::chrono::steady_clock::now() > deadline)
            QCoreApplication::quit();
    });
    poll.start(kDrainPoll);
}

// The order of the declarations matters: later objects hold references to earlier ones and are
// destroyed before them, so the daemon goes before the site, the log and the workshop it uses.
int serve(const ServerOptions& options)
{
    // A client that hangs up early must not end the process; the write reports an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    allowManyConnections();
    const qqam::render::QuietPlatform platform;
    qqam::render::AvatarRenderer renderer;
    Workshop workshop(renderer, options.threads, options.queue);
    const Heartbeat heartbeat;
    AccessLog log(options.quiet ? nullptr : stderr);
    // The site is built before the daemon that serves it, so its health check reaches the daemon
    // through this pointer, null until the start has succeeded. It is atomic because requests may
    // already be running on library threads.
    std::atomic<HttpDaemon*> running{nullptr};
    const Site site(options.maxSize, {[&]() -> std::optional<std::string> {
                        const HttpDaemon* daemon = running;
                        if (daemon && daemon->stopping())
                            return "the server is stopping";
                        return heartbeat.problem();
                    }});
    HttpDaemon daemon(site, workshop, log);
    if (const auto problem = daemon.start(options))
        return complain(*problem, kFailed);
    running = &daemon;
    bool drained = false;
    QTimer poll;
    const StopSignals stopSignals([&] { drainThenQuit(daemon, workshop, poll, drained); });
    // Printed once listening, with the real port, and flushed because a piped stdout is buffered:
    // a program that starts the server can wait for this line.
    std::printf("%s\n", served(options, daemon.port()).c_str());
    std::fflush(stdout);
    // Runs until drainThenQuit ends it; the heartbeat's timer ticks here as well.
    QCoreApplication::exec();
    if (!drained) {
        // What is still drawing would never let the library stop.
        complain("stopped with requests unanswered after " + std::to_string(kDrainBound.count()) + " s", kStarted);
        // Leaves without running destructors, as the daemon's would call stop and wait.
        std::_Exit(kStarted);
    }
    daemon.stop();
    return kStarted;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Checked<ServerCommand> command = parseServerCommandLine(arguments);
    if (const auto* problem = std::get_if<std::string>(&command))
        return complain(*problem, kBadArguments);
    if (std::holds_alternative<ShowHelp>(std::get<ServerCommand>(command))) {
        std::fputs(kServerUsage, stdout);
        return kStarted;
    }
    if (std::holds_alternative<ShowVersion>(std::get<ServerCommand>(command))) {
        std::puts("qq-avatar-server " QQAM_VERSION);
        return kStarted;
    }
    // Help and version are dealt with above, which leaves the options.
    return serve(std::get<ServerOptions>(std::get<ServerCommand>(command)));
}
