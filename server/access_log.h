#pragma once

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

namespace qqam::server {

// One request as the access log tells it.
struct LoggedRequest {
    std::string client;      // the address
    std::time_t received{};  // when its first line arrived
    std::string_view method;
    std::string_view target; // as it came
    std::string_view version;
    int status = 0;
    std::size_t bytes = 0;   // of the body
};

// The Common Log Format's line, without its line break: host ident user
// [time] "request" status bytes. Bytes outside printable ASCII, quotes and
// backslashes in the request are written \xHH, so that a line is always one
// line and its quotes always close.
std::string commonLogLine(const LoggedRequest& request);

// Lines from any thread, each whole; nothing where the log is off.
class AccessLog {
public:
    explicit AccessLog(std::FILE* to) : to_(to) {}

    void write(const LoggedRequest& request);

private:
    std::FILE* to_;
    std::mutex writing_;
};

} // namespace qqam::server
