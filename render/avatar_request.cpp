#include "render/avatar_request.h"

namespace qqam::render {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string notAColour(std::string_view name, std::string_view value)
{
    return std::string(name) + " " + quoted(value) + " is not a colour: #rrggbb or a name such as red";
}

} // namespace

Checked<Avatar> makeAvatar(const AvatarRequest& request, const FieldNames& names)
{
    const std::optional<AvatarKind> kind = kindNamed(request.kind);
    if (!kind)
        return std::string(names.kind) + " " + quoted(request.kind) + " is neither heart nor text";
    Avatar avatar = describedAvatar(*kind);
    if (request.text)
        avatar.text = QString::fromUtf8(request.text->data(), qsizetype(request.text->size()));
    if (request.size)
        avatar.size = *request.size;
    if (request.colour) {
        const auto colour = opaqueColour(*request.colour);
        if (!colour)
            return notAColour(names.colour, *request.colour);
        avatar.colour = *colour;
    }
    if (request.background) {
        if (*kind == AvatarKind::Heart)
            return std::string(names.background) + ": the heart avatar has no background";
        const auto background = opaqueColour(*request.background);
        if (!background)
            return notAColour(names.background, *request.background);
        avatar.background = *background;
    }
    return avatar;
}

Checked<ImageFormat> outputFormat(std::string_view path, std::optional<ImageFormat> forced, const FieldNames& names)
{
    if (path.empty())
        return std::string(names.output) + " is empty";
    if (forced)
        return *forced;
    if (path == "-")
        return ImageFormat::Bmp;
    if (const auto format = formatOfPath(path))
        return *format;
    return std::string(names.output) + " " + quoted(path) + " ends in neither .bmp nor .png (or give --format)";
}

} // namespace qqam::render
