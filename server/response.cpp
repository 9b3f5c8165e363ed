#include "server/response.h"

#include <cstdio>

namespace qqam::server {
namespace {

// Lines quote what the request held: its control characters are written
// \xHH, so that the answer stays one line whatever came.
std::string oneLine(const std::string& line)
{
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(byte));
        shown += escape;
    }
    return shown;
}

} // namespace

Response problem(int status, const std::string& line)
{
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, oneLine(line) + "\n"};
}

} // namespace qqam::server
