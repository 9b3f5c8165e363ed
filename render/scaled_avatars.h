#pragma once

#include "render/avatar.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

namespace qqam {
class LiveControl;
}

namespace qqam::render {

// Avatars at any other size, drawn at that scale rather than enlarged: the
// editor's own label kind, built from its description with the rectangle and
// the font's height scaled, over the heart drawn by the code that drew the
// editor's picture.
class ScaledAvatars {
public:
    QImage draw(const Avatar& avatar);

private:
    // The label of one kind, built for one size.
    struct ScaledCaption {
        std::unique_ptr<QWidget> holder;
        LiveControl* label = nullptr;
        int size = 0;
    };

    ScaledCaption& captionFor(AvatarKind kind, int size);

    std::array<ScaledCaption, 2> captions_;
};

} // namespace qqam::render
