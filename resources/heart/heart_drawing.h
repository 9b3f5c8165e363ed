#pragma once

#include <QSizeF>

class QPainter;

namespace qqam {

// The glossy red heart with the five yellow stars on a white ground, filling
// `size` from the painter's origin. The committed heart picture is this at
// its own 201 × 190 pixels; larger avatars draw it at their scale.
void drawHeart(QPainter& painter, QSizeF size);

} // namespace qqam
