#pragma once

#include <QTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace qqam::server {

// Whether the thread of the widgets, which every avatar passes through,
// still turns its event loop: it beats once a second, and a beat missed for
// several seconds means it cannot draw.
class Heartbeat {
public:
    Heartbeat();

    // Nothing while the beats come; from any thread.
    std::optional<std::string> problem() const;

private:
    using Clock = std::chrono::steady_clock;

    QTimer timer_;
    std::atomic<Clock::rep> last_;
};

} // namespace qqam::server
