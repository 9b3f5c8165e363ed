#pragma once

#include "model/accessibility.h"
#include "model/export_target.h"
#include "model/lookup.h"
#include "runtime/core/services.h"

#include <memory>

namespace qqam {

// The services of the platform this program is built for, installed for the
// free functions of services.h while the returned object lives. `texts`: what
// the windows tell screen readers beyond their descriptions; the windows that
// `avatars` names offer their preview's picture beyond the window.
std::unique_ptr<Services> startPlatformRuntime(Program program, AccessibleTexts texts, Avatars avatars = {});

} // namespace qqam
