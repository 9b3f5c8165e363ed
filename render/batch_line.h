#pragma once

#include "render/command_line.h"
#include "render/text_encoding.h"

#include <string>
#include <string_view>

namespace qqam::render {

struct BatchLine {
    Avatar avatar;
    std::string output; // the path in the file system's encoding
    ImageFormat format;
};

// kind, text, colour, background, output path, separated by tabs, in the
// batch's encoding.
Checked<BatchLine> parseBatchLine(std::string_view line, const Batch& settings,
                                  TextEncoding encoding = TextEncoding::Utf8);

} // namespace qqam::render
