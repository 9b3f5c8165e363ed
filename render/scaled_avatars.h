#pragma once

#include "render/editor_layout.h"
#include "runtime/qt/enlarged_preview.h"

#include <QImage>
#include <array>
#include <optional>

namespace qqam::render {

// Avatars at any other size, drawn at that scale rather than enlarged, by
// the code the editors draw their own enlarged previews with.
class ScaledAvatars {
public:
    QImage draw(const Avatar& avatar);

private:
    // One kind's preview built for one size, kept for every avatar of that size.
    EnlargedPreview& previewFor(AvatarKind kind, int size);

    std::array<std::optional<EnlargedPreview>, 2> previews_;
};

} // namespace qqam::render
