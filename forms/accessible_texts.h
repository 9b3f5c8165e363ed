#pragma once

#include "model/accessibility.h"

namespace qqam {

// What the program's windows tell screen readers beyond their descriptions.
AccessibleTexts accessibleTexts();

} // namespace qqam
