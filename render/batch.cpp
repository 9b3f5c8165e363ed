#include "render/batch.h"

#include "render/output.h"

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

// The failure of one line, or nothing once its file is written.
std::optional<std::string> renderLine(std::string_view line, const Batch& settings, AvatarRenderer& renderer)
{
    Checked<BatchLine> parsed = parseBatchLine(line, settings);
    if (auto* problem = std::get_if<std::string>(&parsed))
        return *problem;
    const BatchLine& avatar = std::get<BatchLine>(parsed);
    const std::optional<std::string> bytes = renderer.render(avatar.avatar, avatar.format);
    if (!bytes)
        return "'" + avatar.output + "' could not be drawn";
    if (!writeOutput(avatar.output, *bytes))
        return "'" + avatar.output + "' could not be written";
    return std::nullopt;
}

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
    int number = 0;
    for (const std::string_view rawLine : split(input, '\n')) {
        ++number;
        if (blank(rawLine))
            continue;
        if (stop) {
            summary.interrupted = true;
            break;
        }
        if (const auto problem = renderLine(withoutCarriageReturn(rawLine), settings, renderer)) {
            progress.note("line " + std::to_string(number) + ": " + *problem);
            ++summary.failed;
        } else {
            ++summary.written;
        }
        progress.advance();
    }
    return summary;
}

} // namespace qqam::render
