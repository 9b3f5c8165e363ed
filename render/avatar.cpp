#include "render/avatar.h"

namespace qqam::render {

std::optional<AvatarKind> kindNamed(std::string_view name)
{
    if (name == "heart")
        return AvatarKind::Heart;
    if (name == "text")
        return AvatarKind::Text;
    return std::nullopt;
}

std::optional<QColor> opaqueColour(std::string_view text)
{
    const QColor colour = QColor::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (!colour.isValid() || colour.alpha() != 255)
        return std::nullopt;
    return colour;
}

} // namespace qqam::render
