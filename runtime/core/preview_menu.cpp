/*
 * Decides from plain data, without touching a live window, which keys the preview answers and
 * which elements lie on it.
 */
#include "runtime/core/preview_menu.h"

#include "model/lookup.h"

namespace qqam {

std::optional<PreviewCommand> previewCommandFor(KeyChord chord, std::optional<ControlKind> focusKind)
{
    const bool plain = !chord.shift && !chord.control && !chord.alt;
    if (chord.key == Key::Menu && plain)
        return PreviewCommand::OpenMenu;
    if (chord.key == Key::F10 && chord.shift && !chord.control && !chord.alt)
        return PreviewCommand::OpenMenu;
    // With no focused control, `focusKind` is empty and differs from EditBox, so Ctrl+C copies the
    // picture.
    if (chord.key == Key::C && chord.control && !chord.shift && !chord.alt && focusKind != ControlKind::EditBox)
        return PreviewCommand::CopyAsShown;
    return std::nullopt;
}

bool liesOnPreview(const WindowDescription& window, Identifier preview, Identifier element)
{
    // A parent chain is as long as the window has elements, unless it is a cycle.
    for (std::size_t steps = 0; element && steps <= window.elements.size(); ++steps) {
        if (element == preview)
            return true;
        const ControlDescription* found = findElement(window, element);
        // An identifier the window does not know ends the walk just as parent 0 does.
        element = found ? found->parent : 0;
    }
    return false;
}

} // namespace qqam
