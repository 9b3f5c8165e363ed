#pragma once

#include "runtime/qt/kinds/live_control.h"

class QWidget;

namespace qqam {

enum class Stacking { Normal, Behind };

// Builds a live control from its description inside `parent`, which owns it.
using Builder = LiveControl* (*)(const ControlDescription& description, QWidget& parent, RaiseEvent raise);

struct KindEntry {
    ControlKind kind;
    Builder build;
    Stacking stacking = Stacking::Normal;
};

// Nothing for a kind this runtime does not provide.
const KindEntry* findKind(ControlKind kind);

} // namespace qqam
