/*
 * Finds the first '%' in a request target that two hex digits do not follow, and words a complaint
 * that quotes it.
 */
#include "server/query.h"

#include <cctype>

namespace qqam::server {

std::optional<std::string> percentEncodingProblem(std::string_view target)
{
    for (std::size_t at = target.find('%'); at != target.npos; at = target.find('%', at + 1)) {
        // Near the end substr gives fewer than three characters, so the size is tested before
        // indexing.
        const std::string_view escape = target.substr(at, 3);
        if (escape.size() < 3 || !std::isxdigit((unsigned char)escape[1]) || !std::isxdigit((unsigned char)escape[2]))
            return "the address has a broken percent-encoding at '" + std::string(escape) +
                   "': '%' must start two hex digits";
    }
    return std::nullopt;
}

} // namespace qqam::server
