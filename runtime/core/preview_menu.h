#pragma once

#include "model/model.h"

#include <array>
#include <optional>
#include <string_view>

// The menu on a window's preview and what opens it, the same on every
// platform: the platforms report clicks and keys, the core decides.
namespace qqam {

enum class PreviewAction { Copy, CopyLarge, SaveAs };

struct PreviewMenuItem {
    PreviewAction action;
    std::string_view text; // UTF-8
};

// The side of the picture that 复制 640 × 640 and a drag hand out.
inline constexpr int kLargeAvatarSize = 640;

// In this order.
inline constexpr std::array<PreviewMenuItem, 3> kPreviewMenu{{
    {PreviewAction::Copy, "复制"},
    {PreviewAction::CopyLarge, "复制 640 × 640"},
    {PreviewAction::SaveAs, "另存为…"},
}};

// Where a menu opens: under the pointer that asked for it, or, asked from
// the keyboard, over the preview.
enum class MenuPlace { AtPointer, AtPreview };

// The keys the core gives a meaning to; a platform reports the others as Other.
enum class Key { Menu, F10, C, Other };

struct KeyChord {
    Key key = Key::Other;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class PreviewCommand { OpenMenu, CopyAsShown };

// What a key pressed in a window with a preview does there; nothing where the
// key is not the preview's. `focusKind` is the kind of the control that has
// the keyboard: an edit box keeps Ctrl+C for its selected text.
std::optional<PreviewCommand> previewCommandFor(KeyChord chord, std::optional<ControlKind> focusKind);

// Whether `element` is the preview or lies on it, however deep: a right click
// there asks for the preview's menu.
bool liesOnPreview(const WindowDescription& window, Identifier preview, Identifier element);

} // namespace qqam
