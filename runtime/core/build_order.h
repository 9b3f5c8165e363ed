#pragma once

#include "model/model.h"

#include <functional>
#include <vector>

namespace qqam {

// One control to build, and the control it lies on.
struct ControlToBuild {
    const ControlDescription* element = nullptr;
    // Comes earlier in the order; nothing: the control lies on the window itself.
    const ControlDescription* container = nullptr;
};

// The window's controls in the order every platform builds them: each after
// the control it lies on, whatever order the description stores them in.
// An element of a kind the platform does not provide is left out; a control
// whose parent is left out, missing, or closes a parent cycle lies on the window.
std::vector<ControlToBuild> buildOrder(const WindowDescription& window,
                                       const std::function<bool(ControlKind)>& provided);

} // namespace qqam
