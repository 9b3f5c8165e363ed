#pragma once

#include "render/editor_layout.h"

#include <array>
#include <optional>
#include <string>

namespace qqam {
class QtRuntime;
}

namespace qqam::render {

// Avatars at their described size, taken from the editor windows themselves:
// the text and colours go in through the properties the editors' handlers
// write, and the picture comes out through the snapshot their save takes, so
// the bytes are those the editor saves.
class EditorSnapshots {
public:
    explicit EditorSnapshots(QtRuntime& runtime) : runtime_(runtime) {}

    // A complete BMP file, or nothing where the runtime hands back none.
    std::optional<std::string> take(const Avatar& avatar);

private:
    void open(AvatarKind kind);

    QtRuntime& runtime_;
    std::array<bool, 2> opened_{};
};

} // namespace qqam::render
