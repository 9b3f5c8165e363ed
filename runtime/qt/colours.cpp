/*
 * Converts between QColor and numbers with red in the lowest byte, dropping alpha.
 */
#include "runtime/qt/colours.h"

namespace qqam {

std::optional<QColor> toQColor(Colour colour)
{
    if (colour & 0xFF000000)
        return std::nullopt;
    // 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

Colour toColour(const QColor& colour)
{
    return Colour(colour.red()) | Colour(colour.green()) << 8 | Colour(colour.blue()) << 16;
}

} // namespace qqam
