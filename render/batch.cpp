#include "render/batch.h"

#include "render/output.h"

#include <algorithm>
#include <deque>
#include <future>
#include <ranges>
#include <vector>

namespace qqam::render {
namespace {

constexpr std::size_t kColumns = 5;

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (const auto part : text | std::views::split(separator))
        parts.emplace_back(part.begin(), part.end());
    return parts;
}

std::string_view withoutCarriageReturn(std::string_view line)
{
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \r") == std::string_view::npos; }

std::optional<std::string_view> unlessEmpty(std::string_view field)
{
    return field.empty() ? std::nullopt : std::optional(field);
}

// Writing waits mostly for the disk to confirm each file, so several files
// are on their way at once while the next avatars are drawn.
constexpr std::size_t kWritesInFlight = 8;

struct PendingWrite {
    int line;
    std::string output;
    std::future<bool> written;
};

// Draws one line's avatar and starts writing it; nothing but the problem
// where the line is bad or the avatar cannot be drawn.
Checked<PendingWrite> startLine(int number, std::string_view line, const Batch& settings, AvatarRenderer& renderer)
{
    Checked<BatchLine> parsed = parseBatchLine(line, settings);
    if (auto* problem = std::get_if<std::string>(&parsed))
        return *problem;
    BatchLine& avatar = std::get<BatchLine>(parsed);
    std::optional<std::string> bytes = renderer.render(avatar.avatar, avatar.format);
    if (!bytes)
        return "'" + avatar.output + "' could not be drawn";
    const std::string output = avatar.output;
    return PendingWrite{number, output,
                        std::async(std::launch::async, [output, file = std::move(*bytes)] {
                            return writeOutput(output, file);
                        })};
}

class Tally {
public:
    Tally(BatchSummary& summary, Progress& progress) : summary_(summary), progress_(progress) {}

    void failed(int line, const std::string& problem)
    {
        progress_.note("line " + std::to_string(line) + ": " + problem);
        ++summary_.failed;
        progress_.advance();
    }

    void settle(PendingWrite& write)
    {
        if (!write.written.get())
            return failed(write.line, "'" + write.output + "' could not be written");
        ++summary_.written;
        progress_.advance();
    }

private:
    BatchSummary& summary_;
    Progress& progress_;
};

} // namespace

Checked<BatchLine> parseBatchLine(std::string_view line, const Batch& settings)
{
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() != kColumns)
        return "expected 5 tab-separated fields (kind, text, colour, background, output path), found " +
               std::to_string(fields.size());
    if (fields[4] == "-")
        return std::string("output path '-': standard output takes a single avatar, not a batch");
    Checked<Avatar> avatar = makeAvatar({.kind = fields[0], .text = fields[1], .colour = unlessEmpty(fields[2]),
                                         .background = unlessEmpty(fields[3]), .size = settings.size},
                                        kColumnNames);
    if (auto* problem = std::get_if<std::string>(&avatar))
        return *problem;
    Checked<ImageFormat> format = outputFormat(fields[4], settings.format, kColumnNames);
    if (auto* problem = std::get_if<std::string>(&format))
        return *problem;
    return BatchLine{std::get<Avatar>(std::move(avatar)), std::string(fields[4]), std::get<ImageFormat>(format)};
}

int countAvatars(std::string_view input)
{
    return int(std::ranges::count_if(split(input, '\n'), [](std::string_view line) { return !blank(line); }));
}

BatchSummary runBatch(std::string_view input, const Batch& settings, AvatarRenderer& renderer, Progress& progress,
                      const std::atomic<bool>& stop)
{
    BatchSummary summary;
    Tally tally(summary, progress);
    std::deque<PendingWrite> pending;
    // Writes to one file land in the order of their lines.
    const auto settleUntil = [&](auto done) {
        while (!pending.empty() && !done()) {
            tally.settle(pending.front());
            pending.pop_front();
        }
    };
    int number = 0;
    for (const std::string_view rawLine : split(input, '\n')) {
        ++number;
        if (blank(rawLine))
            continue;
        if (stop) {
            summary.interrupted = true;
            break;
        }
        Checked<PendingWrite> started = startLine(number, withoutCarriageReturn(rawLine), settings, renderer);
        if (auto* problem = std::get_if<std::string>(&started)) {
            tally.failed(number, *problem);
            continue;
        }
        PendingWrite& write = std::get<PendingWrite>(started);
        settleUntil([&] { return std::ranges::none_of(pending, [&](auto& p) { return p.output == write.output; }); });
        pending.push_back(std::move(write));
        settleUntil([&] { return pending.size() < kWritesInFlight; });
    }
    settleUntil([] { return false; });
    return summary;
}

} // namespace qqam::render
