/*
 * Turns an answered request into one text line and appends it to a stream that several threads may
 * share. The request's own words go through escaped and its arrival time through timeOf.
 * AccessLog::write builds the whole line before it takes the lock, so threads wait for one another
 * just for the output.
 */
#include "server/access_log.h"

namespace qqam::server {
namespace {

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE7 would be negative; as unsigned it compares as
        // 231 and prints as \xE7.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(byte));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string timeOf(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    // English month names whatever the locale, as log readers expect.
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    // tm_mon counts from 0, so 2 picks Mar, and tm_year counts from 1900.
    std::snprintf(text, sizeof text, "%02d/%s/%04d:%02d:%02d:%02d +0000", utc.tm_mday, kMonths[utc.tm_mon],
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace

std::string commonLogLine(const LoggedRequest& request)
{
    return request.client + " - - [" + timeOf(request.received) + "] \"" + escaped(request.method) + " " +
           escaped(request.target) + " " + escaped(request.version) + "\" " + std::to_string(request.status) + " " +
           (request.bytes == 0 ? std::string("-") : std::to_string(request.bytes));
}

void AccessLog::write(const LoggedRequest& request)
{
    if (!to_)
        return;
    const std::string line = commonLogLine(request) + "\n";
    const std::lock_guard lock(writing_);
    // One call under the lock for text and line break together, then a flush so the line does not
    // linger in a buffer.
    std::fwrite(line.data(), 1, line.size(), to_);
    std::fflush(to_);
}

} // namespace qqam::server
