#pragma once

#include "model/accessibility.h"
#include "model/lookup.h"
#include "runtime/core/services.h"

#include <memory>

namespace qqam {

// The services of the platform this program is built for, installed for the
// free functions of services.h while the returned object lives.
std::unique_ptr<Services> startPlatformRuntime(Program program, AccessibleTexts texts);

} // namespace qqam
