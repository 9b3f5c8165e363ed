#pragma once

#include "model/model.h"

#include <vector>

// Where the keyboard goes in a window: the same rule on every platform.
namespace qqam {

// Visible controls that take the focus, in reading order: top to bottom, then left to right.
std::vector<const ControlDescription*> tabOrder(const WindowDescription& window);
// The visible elements whose parent is `parent` (0: the window itself), in
// the same reading order: what screen readers list, as the screen shows it.
std::vector<const ControlDescription*> readingOrder(const WindowDescription& window, Identifier parent);
// The first edit box in tab order, else the first tab stop; nothing for a window without one.
const ControlDescription* initialFocus(const WindowDescription& window);

} // namespace qqam
