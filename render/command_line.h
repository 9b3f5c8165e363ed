#pragma once

#include "render/avatar_request.h"
#include "render/image_format.h"

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace qqam::render {

inline constexpr int kLargestSize = 4096;
inline constexpr int kMostWorkers = 256;

struct ShowHelp {};
struct ShowVersion {};

struct SingleAvatar {
    Avatar avatar;
    std::string output; // "-": standard output
    ImageFormat format;
};

struct Batch {
    std::string source; // "-": standard input
    std::optional<int> size;
    std::optional<ImageFormat> format;
    int workers = 1; // threads that encode
    bool quiet = false;
};

using Command = std::variant<ShowHelp, ShowVersion, SingleAvatar, Batch>;

// The arguments after the program's name, as the system gives them: texts in
// UTF-8, file names any bytes.
Checked<Command> parseCommandLine(std::span<const std::string> arguments);

extern const char* const kUsage;

} // namespace qqam::render
