#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string_view>
#include <variant>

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

enum class ColourProblem { NotAColour, Transparent };

// Colours as QColor reads them (#rrggbb, #rgb, names such as "red"). Those
// that carry an alpha channel are refused whatever its value: #ff000080 is
// red at half opacity to CSS and opaque navy to QColor, and an avatar is
// opaque either way.
std::variant<QColor, ColourProblem> opaqueColour(std::string_view text);

} // namespace qqam::render
