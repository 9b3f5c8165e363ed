#pragma once

#include "render/editor_snapshots.h"
#include "render/image_format.h"
#include "render/scaled_avatars.h"
#include "runtime/qt/qt_runtime.h"

#include <optional>
#include <string>

namespace qqam::render {

// Renders avatars, one after another, on a runtime of its own; needs a Qt
// platform, the offscreen one will do.
class AvatarRenderer {
public:
    AvatarRenderer();

    // The complete file, or nothing where it could not be made.
    std::optional<std::string> render(const Avatar& avatar, ImageFormat format);
    // The part that needs this thread; drawing at a scale and encoding may go
    // to another.
    std::optional<Drawing> draw(const Avatar& avatar);

private:
    QtRuntime runtime_;
    EditorSnapshots editors_{runtime_};
    ScaledAvatars scaled_;
};

} // namespace qqam::render
