#pragma once

#include "runtime/win32/kinds/builders.h"

namespace qqam {

// Group boxes lie behind the controls they frame.
enum class Stacking { Normal, Behind };

using Builder = ControlPointer (*)(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);

struct KindEntry {
    ControlKind kind;
    Builder build;
    Stacking stacking = Stacking::Normal;
};

// Nothing for a kind this runtime does not provide.
const KindEntry* findKind(ControlKind kind);

} // namespace qqam
