#pragma once

#include "runtime/core/kind_builders.h"
#include "runtime/qt/kinds/builders.h"

namespace qqam {

// Builds a live control from its description inside `parent`, which owns it.
using Builder = LiveControl* (*)(const ControlDescription& description, QWidget& parent, RaiseEvent raise);

inline constexpr KindBuilders<Builder> kKindBuilders{buildLabel,   buildTransparentLabel, buildButton,
                                                     buildGroupBox, buildEditBox,         buildPictureBox,
                                                     buildColourPicker, buildCommonDialog};

} // namespace qqam
