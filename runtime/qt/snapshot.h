#pragma once

#include <optional>
#include <string>

class QWidget;

namespace qqam {

// A complete 24-bit BMP file of the widget and its children as drawn now, at
// its own size in logical pixels whatever the screen's scaling.
std::optional<std::string> snapshotBmp(QWidget& widget);

} // namespace qqam
