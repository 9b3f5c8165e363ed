/*
 * Declares front-to-back searches over the constant descriptions, by identifier or event number; a
 * miss comes back as null.
 */
#pragma once

#include "model/model.h"

#include <span>

namespace qqam {

using Program = std::span<const WindowDescription* const>;

const WindowDescription* findWindow(Program program, Identifier window);
const ControlDescription* findElement(const WindowDescription& window, Identifier element);
Handler findBinding(const ControlDescription& element, int event);

} // namespace qqam
