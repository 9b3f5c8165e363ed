#pragma once

#include "runtime/core/kind_builders.h"
#include "runtime/win32/kinds/builders.h"

#include <optional>

namespace qqam {

using Builder = ControlPointer (*)(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);

// Nothing for a kind this runtime does not provide.
std::optional<Kind<Builder>> findKind(ControlKind kind);

} // namespace qqam
