#pragma once

#include <string>

namespace qqam::render {

// What Qt needs to draw without a display and without a word on standard
// error: the offscreen platform unless the user names another, and a private
// runtime folder where the environment names none (cron, containers), for
// the lifetime of this object.
class QuietPlatform {
public:
    QuietPlatform();
    QuietPlatform(const QuietPlatform&) = delete;
    QuietPlatform& operator=(const QuietPlatform&) = delete;
    ~QuietPlatform();

private:
    std::string runtimeFolder_;
};

} // namespace qqam::render
