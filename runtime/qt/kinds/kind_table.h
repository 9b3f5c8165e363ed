#pragma once

#include "runtime/core/kind_builders.h"
#include "runtime/qt/kinds/live_control.h"

#include <optional>

class QWidget;

namespace qqam {

// Builds a live control from its description inside `parent`, which owns it.
using Builder = LiveControl* (*)(const ControlDescription& description, QWidget& parent, RaiseEvent raise);

// Nothing for a kind this runtime does not provide.
std::optional<Kind<Builder>> findKind(ControlKind kind);

} // namespace qqam
