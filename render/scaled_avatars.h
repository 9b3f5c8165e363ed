#pragma once

#include "render/editor_layout.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

namespace qqam {
class LiveControl;
}

namespace qqam::render {

// How the editor's label looks at one size, learnt from the label itself:
// what a worker needs to draw any text on it without the widget.
struct ScaledLook {
    QImage ground; // what lies beneath the label
    QRect place;   // the label's rectangle in the avatar
    QFont font;
    int flags = 0;
    bool fillsBackground = false;
    // Above a 64-pixel font Qt fills glyph outlines without the emboldening
    // the bitmaps of a face with no bold of its own get; grown again here.
    bool grown = false;
};

// One avatar at a scale, ready to be drawn on any thread.
struct ScaledAvatar {
    std::shared_ptr<const ScaledLook> look;
    QString shown; // the caption as the label shows it
    QColor colour;
    QColor background;
};

// Draws as the label paints itself: the background, then the caption.
QImage paint(const ScaledAvatar& avatar);

// Avatars at any other size, drawn at that scale rather than enlarged: the
// editor's own label kind, built from its description with the rectangle and
// the font's height scaled, over the heart drawn by the code that drew the
// editor's picture. Lives on the thread of the widgets; what it hands out
// may be painted anywhere.
class ScaledAvatars {
public:
    ScaledAvatar prepare(const Avatar& avatar);

private:
    // The label of one kind built for one size, and what lies beneath it,
    // drawn once for every avatar of that size.
    struct ScaledEditor {
        std::unique_ptr<QWidget> holder;
        LiveControl* label = nullptr;
        std::shared_ptr<const ScaledLook> look;
        int size = 0;
    };

    ScaledEditor& editorFor(AvatarKind kind, int size);

    std::array<ScaledEditor, 2> editors_;
};

} // namespace qqam::render
