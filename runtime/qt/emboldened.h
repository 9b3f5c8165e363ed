#pragma once

#include <QPainterPath>

namespace qqam {

// Glyph outlines grown as FreeType grows them for a bold the face does not
// have: every point, control points too, moves out along the bisector of its
// two edges by half of `strength`, then right and up by as much, so the
// glyph gains `strength` in width and height and its lower left stays.
// One outline to fill, of the glyph's own complexity.
QPainterPath emboldened(const QPainterPath& glyphs, double strength);

} // namespace qqam
