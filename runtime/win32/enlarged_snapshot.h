#pragma once

#include "model/model.h"

#include <windows.h>

#include <optional>

namespace qqam {

// The DPI at which a control whose place at 96 DPI is `place` is `width`
// pixels across, with its height at the same scale; nothing where none is.
std::optional<UINT> dpiForWidth(const Rect& place, int width);

} // namespace qqam
