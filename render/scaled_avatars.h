#pragma once

#include "render/editor_layout.h"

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
    // The label of one kind built for one size, and what lies beneath it,
    // drawn once for every avatar of that size.
    struct ScaledEditor {
        std::unique_ptr<QWidget> holder;
        LiveControl* label = nullptr;
        QImage ground;
        int size = 0;
    };

    ScaledEditor& editorFor(AvatarKind kind, int size);

    std::array<ScaledEditor, 2> editors_;
};

} // namespace qqam::render
