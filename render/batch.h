#pragma once

#include "render/avatar_renderer.h"
#include "render/batch_input.h"
#include "render/command_line.h"
#include "render/output.h"
#include "render/progress.h"

#include <atomic>

namespace qqam::render {

struct BatchSummary {
    int written = 0;
    int failed = 0;
    bool interrupted = false;
};

// Renders every line of `input` that is not blank: the editors' windows draw
// here, avatars at other sizes are drawn and every file encoded on
// `settings.workers` threads, files are written on others; the avatars on
// their way hold a bounded number of bytes. A line that fails is noted with
// its number and skipped; notes come in the order of the lines, and lines
// that write one file land in their order. Stops between avatars once `stop`
// is set.
BatchSummary runBatch(BatchInput& input, const Batch& settings, AvatarRenderer& renderer, Progress& progress,
                      const std::atomic<bool>& stop, const FileWriter& write = writeOutput);

} // namespace qqam::render
