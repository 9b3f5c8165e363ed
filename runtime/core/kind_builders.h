#pragma once

#include "model/model.h"

#include <optional>

namespace qqam {

// Group boxes lie behind the controls they frame.
enum class Stacking { Normal, Behind };

constexpr Stacking stackingOf(ControlKind kind)
{
    return kind == ControlKind::GroupBox ? Stacking::Behind : Stacking::Normal;
}

// How a platform builds a kind, and where the kind lies among its siblings.
template <typename Builder>
struct Kind {
    Builder build;
    Stacking stacking;
};

// A platform's builder for each kind the runtime provides.
template <typename Builder>
struct KindBuilders {
    Builder label;
    Builder transparentLabel;
    Builder button;
    Builder groupBox;
    Builder editBox;
    Builder pictureBox;
    Builder colourPicker;
    Builder commonDialog;

    // Nothing for a kind the runtime does not provide.
    constexpr std::optional<Kind<Builder>> find(ControlKind kind) const
    {
        if (const Builder build = builderOf(kind))
            return Kind<Builder>{build, stackingOf(kind)};
        return std::nullopt;
    }

private:
    constexpr Builder builderOf(ControlKind kind) const
    {
        switch (kind) {
        case ControlKind::Label: return label;
        case ControlKind::TransparentLabel: return transparentLabel;
        case ControlKind::Button: return button;
        case ControlKind::GroupBox: return groupBox;
        case ControlKind::EditBox: return editBox;
        case ControlKind::PictureBox: return pictureBox;
        case ControlKind::ColourPicker: return colourPicker;
        case ControlKind::CommonDialog: return commonDialog;
        default: return nullptr;
        }
    }
};

} // namespace qqam
