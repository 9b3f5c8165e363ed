#pragma once

#include <atomic>

namespace qqam::render {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT ask the renderer to stop between two
// avatars. Whichever thread takes one, the request is seen both in a flag
// and in a descriptor that turns readable, so that a wait for a pipe's next
// line ends at once rather than when the line comes.
void stopOnSignals();

const std::atomic<bool>& stopRequested();

// Readable once a stop is asked for; -1 before stopOnSignals.
int stopDescriptor();

} // namespace qqam::render
