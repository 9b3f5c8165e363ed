/*
 * Counts the pixels of an image that pass a colour test, over a given area or the whole image, and
 * supplies range tests for four colours.
 */
#include "support/pictures.h"

#include <cstdlib>

namespace qqam::testing {

int countPixels(const QImage& picture, const QRect& area, const PixelTest& test)
{
    int count = 0;
    // Clipping keeps pixelColor inside the picture; an area wholly outside becomes an empty
    // rectangle whose bottom lies above its top, so the count is 0.
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

int countPixels(const QImage& picture, const PixelTest& test) { return countPixels(picture, picture.rect(), test); }

bool isViolet(const QColor& pixel) { return pixel.blue() > 180 && pixel.green() < 90 && pixel.red() < 200; }

bool isYellow(const QColor& pixel) { return pixel.red() > 200 && pixel.green() > 180 && pixel.blue() < 120; }

bool isHeartRed(const QColor& pixel)
{
    return std::abs(pixel.red() - 255) < 12 && std::abs(pixel.green() - 41) < 16 && std::abs(pixel.blue() - 41) < 16;
}

bool isWhite(const QColor& pixel) { return pixel.red() > 245 && pixel.green() > 245 && pixel.blue() > 245; }

} // namespace qqam::testing
