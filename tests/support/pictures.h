#pragma once

#include <QImage>
#include <functional>

namespace qqam::testing {

using PixelTest = std::function<bool(const QColor&)>;

// How many pixels inside `area` of the picture pass the test.
int countPixels(const QImage& picture, const QRect& area, const PixelTest& test);
int countPixels(const QImage& picture, const PixelTest& test);

bool isViolet(const QColor& pixel);
bool isYellow(const QColor& pixel);
bool isHeartRed(const QColor& pixel);
bool isWhite(const QColor& pixel);

} // namespace qqam::testing
