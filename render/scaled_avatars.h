#pragma once

#include "render/editor_layout.h"
#include "runtime/qt/scaled_caption.h"

#include <array>
#include <optional>

namespace qqam::render {

using qqam::paint;
using qqam::ScaledAvatar;

// Avatars at any other size, drawn at that scale rather than enlarged, by the
// code the editors draw their own enlarged copies with. Lives on the thread
// of the widgets; what it hands out may be painted anywhere.
class ScaledAvatars {
public:
    ScaledAvatar prepare(const Avatar& avatar);

private:
    // One kind's caption built for one size, kept for every avatar of that size.
    ScaledCaption& captionFor(AvatarKind kind, int size);

    std::array<std::optional<ScaledCaption>, 2> captions_;
};

} // namespace qqam::render
