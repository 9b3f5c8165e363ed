#pragma once

#include <cstddef>
#include <span>

namespace qqam {

// A one-line caption longer than this many UTF-16 code units is laid out
// and drawn only where it reaches into its box: a whole caption of thousands
// of characters takes milliseconds at every paint, and a line tens of
// thousands of pixels wide loses its place in GDI, which would then show the
// caption's start rather than its middle.
inline constexpr std::size_t kLongCaption = 256;

constexpr bool drawnInPart(std::size_t codeUnits, bool wordWrap) { return !wordWrap && codeUnits > kLongCaption; }

// Code units [first, first + count) of a caption, and where they start in the box.
struct CaptionPart {
    std::size_t first = 0;
    std::size_t count = 0;
    double left = 0;
};

// The part of a one-line caption, left-aligned or centred in a box `width`
// wide, that reaches into the box, where it lies in the whole caption, with
// a few characters to spare past each edge for glyphs that reach beyond
// their advance; a surrogate pair stays whole. `starts` holds where each
// code unit starts, both of a pair where their character does, and at the
// back where the caption ends.
CaptionPart visiblePart(std::span<const char16_t> caption, std::span<const double> starts, double width,
                        bool centred);

// The whole caption, placed as visiblePart places a part of it, for a
// platform that draws every one-line caption from where it starts.
CaptionPart wholeCaption(std::span<const double> starts, double width, bool centred);

} // namespace qqam
