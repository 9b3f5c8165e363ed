#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace qqam::render {

// Which file a path names, whatever way it is spelt: "a.png", "./a.png" and a
// link to it are one file, so writes to it must land in the order asked for.
// A folder is known by its device and inode, which holds for files that do
// not exist yet too.
struct FileIdentity {
    dev_t device = 0;
    ino_t folder = 0;
    std::string name; // the bytes as given where the folder cannot be found

    auto operator<=>(const FileIdentity&) const = default;
};

FileIdentity identify(const std::string& path);

// Replaces the file whole or leaves it as it was; "-" is standard output.
// Paths are bytes, taken as they are; links are written through. Nothing on
// success, else the system's reason.
std::optional<std::string> writeOutput(const std::string& path, std::string_view bytes);

using FileWriter = std::function<std::optional<std::string>(const std::string& path, std::string_view bytes)>;

} // namespace qqam::render
