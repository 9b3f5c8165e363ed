#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string_view>

namespace qqam::render {

enum class AvatarKind { Heart, Text };

// One avatar as the editor would show it after the user typed `text` and
// picked the colours.
struct Avatar {
    AvatarKind kind = AvatarKind::Heart;
    QString text;
    QColor colour;
    QColor background; // the text avatar's only
    int size = 0;      // pixels of the square
};

std::optional<AvatarKind> kindNamed(std::string_view name);

// Colours as QColor reads them (#rrggbb, names such as "red"); only opaque ones.
std::optional<QColor> opaqueColour(std::string_view text);

} // namespace qqam::render
