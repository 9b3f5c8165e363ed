// qq-avatar-render: the avatars of the editors, from the command line and
// without a display.

#include "render/avatar_renderer.h"
#include "render/batch.h"
#include "render/command_line.h"
#include "render/output.h"

#include <QFile>
#include <QtGlobal>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qqam::render;

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

std::atomic<bool> stopRequested{false};

void requestStop(int) { stopRequested = true; }

int complain(const std::string& problem, int status)
{
    std::fprintf(stderr, "qq-avatar-render: %s\n", problem.c_str());
    return status;
}

// The batch's lines; nothing once it has said why they cannot be read.
std::optional<std::string> readBatch(const std::string& source)
{
    QFile file(QString::fromStdString(source));
    const bool opened = source == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        complain("--batch '" + source + "' cannot be read: " + file.errorString().toStdString(), kBadArguments);
        return std::nullopt;
    }
    return file.readAll().toStdString();
}

int renderSingle(const SingleAvatar& single)
{
    AvatarRenderer renderer;
    const std::optional<std::string> bytes = renderer.render(single.avatar, single.format);
    if (!bytes)
        return complain("the avatar could not be drawn", kFailed);
    if (!writeOutput(single.output, *bytes))
        return complain("-o '" + single.output + "' could not be written", kFailed);
    return kWritten;
}

int renderBatch(const Batch& batch)
{
    const std::optional<std::string> input = readBatch(batch.source);
    if (!input)
        return kBadArguments;
    const std::string& lines = *input;
    // An interrupted batch stops between avatars, so every file stays whole.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    AvatarRenderer renderer;
    Progress progress(stderr, countAvatars(lines), isatty(STDERR_FILENO) == 1);
    const BatchSummary summary = runBatch(lines, batch, renderer, progress, stopRequested);
    progress.finish();
    std::fprintf(stderr, "%d written, %d failed%s\n", summary.written, summary.failed,
                 summary.interrupted ? ", interrupted" : "");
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
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::fputs(kUsage, stdout);
        return kWritten;
    }
    // No display is needed; a platform the user names is still honoured.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto* single = std::get_if<SingleAvatar>(&parsed))
        return renderSingle(*single);
    return renderBatch(std::get<Batch>(parsed));
}
