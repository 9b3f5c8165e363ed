#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qqam::server {

struct PageFile {
    std::string contentType;
    std::string bytes;
};

// The phone page's files, built into the program; nothing for another path.
std::optional<PageFile> pageFile(std::string_view path);

} // namespace qqam::server
