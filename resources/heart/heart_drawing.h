#pragma once

#include <QSizeF>
#include <string_view>

class QPainter;

namespace qqam {

// The glossy red heart with the five yellow stars on a white ground, filling
// `size` from the painter's origin. The committed heart picture is this at
// its own 201 × 190 pixels; larger avatars draw it at their scale.
void drawHeart(QPainter& painter, QSizeF size);

// What drew a picture built into the program, for drawing it again at any
// size rather than enlarging its pixels; nothing for any other picture.
using PictureDrawing = void (*)(QPainter& painter, QSizeF size);
PictureDrawing drawingOf(std::string_view picture);

} // namespace qqam
