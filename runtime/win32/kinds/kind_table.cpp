/*
 * Looks up the builder for a control kind in a table made at each call, ordered like
 * kKindBuilders.
 */
#include "runtime/win32/kinds/kind_table.h"

namespace qqam {

std::optional<Kind<Builder>> findKind(ControlKind kind)
{
    return KindBuilders<Builder>{buildLabel,   buildTransparentLabel, buildButton,       buildGroupBox,
                                 buildEditBox, buildPictureBox,       buildColourPicker, buildCommonDialog}
        .find(kind);
}

} // namespace qqam
