/*
 * Tells whether an event loop is still running by the age of its last timer tick. The timer stores
 * the time in an atomic, which problem reads without needing the loop.
 */
#include "server/heartbeat.h"

namespace qqam::server {
namespace {

constexpr auto kBeat = std::chrono::seconds(1);
constexpr auto kMissed = std::chrono::seconds(5);

} // namespace

// Starts as if a beat had just come, so no problem is told before the first tick is due.
Heartbeat::Heartbeat() : last_(Clock::now().time_since_epoch().count())
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { last_ = Clock::now().time_since_epoch().count(); });
    timer_.start(kBeat);
}

std::optional<std::string> Heartbeat::problem() const
{
    const auto silent = Clock::now() - Clock::time_point(Clock::duration(last_.load()));
    if (silent < kMissed)
        return std::nullopt;
    return "the drawing thread has not answered for " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(silent).count()) + " s";
}

} // namespace qqam::server
