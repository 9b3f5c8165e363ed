/*
 * Turns one line of a batch into an avatar, an output path and a format, or into a message that
 * says what is wrong with it. The checks go from the raw bytes inward, NUL, encoding, field count
 * and then the fields' values, and the first failure ends the parse. The fields are views into the
 * caller's line until they are decoded.
 */
#include "render/batch_line.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <ranges>
#include <vector>

namespace qqam::render {
namespace {

constexpr std::size_t kColumns = 5;

// Empty fields are kept: "heart", three empty fields and "a.png" between four tabs give five
// parts. An empty text gives no part at all.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (const auto part : text | std::views::split(separator))
        parts.emplace_back(part.begin(), part.end());
    return parts;
}

std::optional<std::string_view> unlessEmpty(std::string_view field)
{
    return field.empty() ? std::nullopt : std::optional(field);
}

// A GB18030 batch names its files as it reads their text, in the file
// system's own encoding; a UTF-8 one as its bytes stand.
std::string outputName(std::string_view field, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(field);
    return QFile::encodeName(decoded(field, encoding)).toStdString();
}

// A line that is valid in both encodings passes whatever the batch's encoding is.
std::optional<std::string> encodingProblem(std::string_view line, TextEncoding encoding)
{
    const bool utf8 = isUtf8(line);
    const bool gb18030 = isGb18030(line);
    if (!utf8 && !gb18030)
        return "the line is neither UTF-8 nor GB18030";
    if (encoding == TextEncoding::Utf8 && !utf8)
        return "the line is GB18030, the others are UTF-8";
    if (encoding == TextEncoding::Gb18030 && !gb18030)
        return "the line is UTF-8, the others are GB18030";
    return std::nullopt;
}

} // namespace

Checked<BatchLine> parseBatchLine(std::string_view line, const Batch& settings, TextEncoding encoding)
{
    if (line.find('\0') != std::string_view::npos)
        return std::string("a field holds a NUL byte");
    if (auto problem = encodingProblem(line, encoding))
        return *problem;
    // Splitting before decoding works because no multi-byte character of UTF-8 or GB18030 contains
    // the tab's byte.
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() != kColumns)
        return "expected 5 tab-separated fields (kind, text, colour, background, output path), found " +
               std::to_string(fields.size());
    if (fields[4] == "-")
        return std::string("output path '-': standard output takes a single avatar, not a batch");
    // The path is left out here: it needs the file system's encoding, which outputName gives it,
    // and not UTF-8.
    std::array<std::string, 4> utf8;
    std::ranges::transform(fields | std::views::take(4), utf8.begin(),
                           [&](std::string_view field) { return decoded(field, encoding).toStdString(); });
    Checked<Avatar> avatar = makeAvatar({.kind = utf8[0], .text = utf8[1], .colour = unlessEmpty(utf8[2]),
                                         .background = unlessEmpty(utf8[3]), .size = settings.size},
                                        kColumnNames);
    if (auto* problem = std::get_if<std::string>(&avatar))
        return *problem;
    Checked<ImageFormat> format = outputFormat(fields[4], settings.format, kColumnNames);
    if (auto* problem = std::get_if<std::string>(&format))
        return *problem;
    return BatchLine{std::get<Avatar>(std::move(avatar)), outputName(fields[4], encoding),
                     std::get<ImageFormat>(format)};
}

} // namespace qqam::render
