#pragma once

#include "render/avatar.h"
#include "render/avatar_request.h"
#include "render/image_format.h"

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace qqam::render {

inline constexpr int kLargestSize = 4096;

struct ShowHelp {};

struct SingleAvatar {
    Avatar avatar;
    std::string output; // "-": standard output
    ImageFormat format;
};

struct Batch {
    std::string source; // "-": standard input
    std::optional<int> size;
    std::optional<ImageFormat> format;
};

using Command = std::variant<ShowHelp, SingleAvatar, Batch>;

// The arguments after the program's name, as UTF-8.
Checked<Command> parseCommandLine(std::span<const std::string> arguments);

extern const char* const kUsage;

} // namespace qqam::render
