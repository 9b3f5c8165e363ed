// qq-avatar-render: the avatars of the editors, from the command line and
// without a display.

#include "render/avatar_renderer.h"
#include "render/batch.h"
#include "render/command_line.h"
#include "render/output.h"
#include "render/quiet_platform.h"
#include "render/stop_signals.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qqam::render;

// Scripts see these as the exit status, and kUsage documents them.
constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// Hands the status back so that a caller can report and return in one statement.
int complain(const std::string& problem, int status)
{
    std::fprintf(stderr, "qq-avatar-render: %s\n", problem.c_str());
    return status;
}

int renderSingle(const SingleAvatar& single)
{
    // Asked before the renderer is set up, so a mistaken call fails without drawing.
    if (single.output == "-" && isatty(STDOUT_FILENO) == 1)
        return complain("-o -: standard output is a terminal, which shows no picture; redirect it to a file or a pipe",
                        kBadArguments);
    AvatarRenderer renderer;
    const std::optional<std::string> bytes = renderer.render(single.avatar, single.format);
    if (!bytes)
        return complain("the avatar could not be drawn", kFailed);
    // The last moment to give up without touching the output: a stop that arrived during drawing
    // leaves an existing file as it was.
    if (stopRequested())
        return complain("interrupted before -o '" + single.output + "' was written", kFailed);
    if (const auto problem = writeOutput(single.output, *bytes))
        return complain("-o '" + single.output + "' could not be written: " + *problem, kFailed);
    return kWritten;
}

std::string summaryOf(const BatchSummary& summary, TextEncoding encoding)
{
    return std::to_string(summary.written) + " written, " + std::to_string(summary.failed) + " failed" +
           (encoding == TextEncoding::Gb18030 ? ", read as GB18030" : "") +
           (summary.interrupted ? ", interrupted" : "");
}

// Problems of single avatars are counted and give status 1. A source that cannot be opened gives
// 2, and so does one that breaks off before anything was written; once something was written, a
// break gives 1.
int renderBatch(const Batch& batch)
{
    // The stop descriptor lets a signal end the wait for a pipe's next line.
    Checked<BatchInput> opened = BatchInput::open(batch.source, stopDescriptor());
    if (const auto* problem = std::get_if<std::string>(&opened))
        return complain(*problem, kBadArguments);
    BatchInput& input = std::get<BatchInput>(opened);
    AvatarRenderer renderer;
    // The count is empty where it is not known beforehand, as for a pipe. The bar is for a
    // terminal, so redirected errors hold none.
    Progress progress(stderr, input.avatars(), !batch.quiet && isatty(STDERR_FILENO) == 1);
    const BatchSummary summary = runBatch(input, batch, renderer, progress, stopRequested());
    // Ends the bar before the summary goes to the same stream.
    progress.finish();
    if (!batch.quiet)
        std::fprintf(stderr, "%s\n", summaryOf(summary, input.encoding()).c_str());
    // The lines after an unreadable one are lost: an error, not a short batch.
    if (!input.readProblem().empty())
        return complain("--batch '" + batch.source + "' could not be read to its end: " + input.readProblem(),
                        summary.written > 0 ? kFailed : kBadArguments);
    return summary.failed > 0 || summary.interrupted ? kFailed : kWritten;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Checked<Command> command = parseCommandLine(arguments);
    if (const auto* problem = std::get_if<std::string>(&command))
        return complain(*problem, kBadArguments);
    const Command& parsed = std::get<Command>(command);
    // Help and version are answered before signals and platform are set up, as they draw nothing.
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::fputs(kUsage, stdout);
        return kWritten;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        std::puts("qq-avatar-render " QQAM_VERSION);
        return kWritten;
    }
    stopOnSignals();
    // Needs its name: a temporary would be gone at the end of the statement, while this one lives
    // until the rendering below has returned.
    const QuietPlatform platform;
    if (const auto* single = std::get_if<SingleAvatar>(&parsed))
        return renderSingle(*single);
    return renderBatch(std::get<Batch>(parsed));
}
