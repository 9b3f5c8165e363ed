#pragma once

#include "forms/model.h"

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

// What a kind's editor looks like when it opens, and where its preview lies.
struct EditorLayout {
    Identifier window;
    Identifier windowElement;
    Identifier source; // the control whose picture is the avatar
    ControlKind sourceKind;
    Identifier caption; // the label that carries the text
    int captionProperty;
    int colourProperty;
    std::optional<int> backgroundProperty;
};

const EditorLayout& layoutOf(AvatarKind kind);
const WindowDescription& descriptionOf(AvatarKind kind);
int describedSize(AvatarKind kind);

// The avatar the editor opens with, at its described size.
Avatar describedAvatar(AvatarKind kind);

std::optional<AvatarKind> kindNamed(std::string_view name);

// Colours as QColor reads them (#rrggbb, names such as "red"); only opaque ones.
std::optional<QColor> opaqueColour(std::string_view text);

} // namespace qqam::render
