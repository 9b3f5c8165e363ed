#pragma once

#include "model/model.h"
#include "render/avatar.h"

#include <optional>

namespace qqam::render {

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

} // namespace qqam::render
