#include "runtime/win32/kinds/kind_table.h"

#include <algorithm>
#include <array>

namespace qqam {
namespace {

constexpr std::array kKinds{
    KindEntry{ControlKind::Label, buildLabel},
    KindEntry{ControlKind::TransparentLabel, buildTransparentLabel},
    KindEntry{ControlKind::Button, buildButton},
    KindEntry{ControlKind::GroupBox, buildGroupBox, Stacking::Behind},
    KindEntry{ControlKind::EditBox, buildEditBox},
    KindEntry{ControlKind::PictureBox, buildPictureBox},
    KindEntry{ControlKind::ColourPicker, buildColourPicker},
    KindEntry{ControlKind::CommonDialog, buildCommonDialog},
};

} // namespace

const KindEntry* findKind(ControlKind kind)
{
    const auto found = std::ranges::find(kKinds, kind, &KindEntry::kind);
    return found == kKinds.end() ? nullptr : &*found;
}

} // namespace qqam
