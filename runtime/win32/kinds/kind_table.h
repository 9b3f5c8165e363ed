/*
 * Gives every control builder one signature and lists the builders in a constant table. Builders
 * go in by position, so their order decides which one a kind gets.
 */
#pragma once

#include "runtime/core/kind_builders.h"
#include "runtime/win32/kinds/builders.h"

namespace qqam {

using Builder = ControlPointer (*)(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);

inline constexpr KindBuilders<Builder> kKindBuilders{buildLabel,   buildTransparentLabel, buildButton,
                                                     buildGroupBox, buildEditBox,         buildPictureBox,
                                                     buildColourPicker, buildCommonDialog};

} // namespace qqam
