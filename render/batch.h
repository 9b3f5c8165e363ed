#pragma once

#include "render/avatar_renderer.h"
#include "render/command_line.h"
#include "render/progress.h"

#include <atomic>
#include <string>
#include <string_view>

namespace qqam::render {

struct BatchLine {
    Avatar avatar;
    std::string output;
    ImageFormat format;
};

// kind, text, colour, background, output path, separated by tabs.
Checked<BatchLine> parseBatchLine(std::string_view line, const Batch& settings);

struct BatchSummary {
    int written = 0;
    int failed = 0;
    bool interrupted = false;
};

// Renders every line of `input` that is not blank; a line that fails is
// noted with its number and skipped. Stops between avatars once `stop` is set.
BatchSummary runBatch(std::string_view input, const Batch& settings, AvatarRenderer& renderer, Progress& progress,
                      const std::atomic<bool>& stop);

// Lines that are not blank.
int countAvatars(std::string_view input);

} // namespace qqam::render
