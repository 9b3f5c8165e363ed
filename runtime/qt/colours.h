#pragma once

#include "model/model.h"

#include <QColor>
#include <optional>

namespace qqam {

// Nothing for the default mark: the caller keeps its kind's ordinary colour.
std::optional<QColor> toQColor(Colour colour);
Colour toColour(const QColor& colour);

} // namespace qqam
