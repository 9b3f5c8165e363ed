/*
 * Checks what the user asked for and turns it into an avatar or an output format. Each step gives
 * either its value or a finished message, and the first message ends the work. The messages call
 * the fields by the names handed in, so the command line and a batch share the same checks.
 */
#include "render/avatar_request.h"

namespace qqam::render {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string colourProblem(std::string_view name, std::string_view value, ColourProblem problem)
{
    const std::string what = problem == ColourProblem::Transparent
                                 ? " has transparency, but an avatar is opaque"
                                 : " is not a colour";
    // For --colour and #ff000080 this reads: --colour '#ff000080' has transparency, but an avatar
    // is opaque: #rrggbb, #rgb or a name such as red.
    return std::string(name) + " " + quoted(value) + what + ": #rrggbb, #rgb or a name such as red";
}

// The colour, or the message that refuses it.
Checked<QColor> colourField(std::string_view name, std::string_view value)
{
    const auto colour = opaqueColour(value);
    if (const auto* problem = std::get_if<ColourProblem>(&colour))
        return colourProblem(name, value, *problem);
    return std::get<QColor>(colour);
}

} // namespace

Checked<Avatar> makeAvatar(const AvatarRequest& request, const FieldNames& names)
{
    const std::optional<AvatarKind> kind = kindNamed(request.kind);
    if (!kind)
        return std::string(names.kind) + " " + quoted(request.kind) + " is neither heart nor text";
    // Starts from the kind's described avatar, so a field that is absent below keeps its value. A
    // text that is present but empty still replaces the described one.
    Avatar avatar = describedAvatar(*kind);
    if (request.text)
        avatar.text = QString::fromUtf8(request.text->data(), qsizetype(request.text->size()));
    if (request.size)
        avatar.size = *request.size;
    if (request.colour) {
        const Checked<QColor> colour = colourField(names.colour, *request.colour);
        if (const auto* problem = std::get_if<std::string>(&colour))
            return *problem;
        avatar.colour = std::get<QColor>(colour);
    }
    if (request.background) {
        // Refused before the colour is read, so a heart gets this message even when the background
        // is no colour at all.
        if (*kind == AvatarKind::Heart)
            return std::string(names.background) + ": the heart avatar has no background";
        const Checked<QColor> background = colourField(names.background, *request.background);
        if (const auto* problem = std::get_if<std::string>(&background))
            return *problem;
        avatar.background = std::get<QColor>(background);
    }
    return avatar;
}

Checked<ImageFormat> outputFormat(std::string_view path, std::optional<ImageFormat> forced, const FieldNames& names)
{
    if (path.empty())
        return std::string(names.output) + " is empty";
    // A forced format wins over both "-" and the path's ending: "a.png" with Bmp forced gives BMP.
    // Only an empty path is refused before it.
    if (forced)
        return *forced;
    if (path == "-")
        return ImageFormat::Bmp;
    if (const auto format = formatOfPath(path))
        return *format;
    return std::string(names.output) + " " + quoted(path) + " ends in neither .bmp nor .png (or give --format)";
}

} // namespace qqam::render
