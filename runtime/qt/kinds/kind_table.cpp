/*
 * Looks up how to build a control of a given kind.
 */
#include "runtime/qt/kinds/kind_table.h"

#include "runtime/qt/kinds/builders.h"

namespace qqam {

std::optional<Kind<Builder>> findKind(ControlKind kind)
{
    // The builders share one signature, so two in swapped places would still compile.
    return KindBuilders<Builder>{buildLabel,   buildTransparentLabel, buildButton,       buildGroupBox,
                                 buildEditBox, buildPictureBox,       buildColourPicker, buildCommonDialog}
        .find(kind);
}

} // namespace qqam
