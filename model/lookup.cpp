/*
 * Searches the constant descriptions from front to back and returns the first match, or null where
 * there is none. The pointers lead into the caller's descriptions, not to copies, so they last
 * only as long as those do.
 */
#include "model/lookup.h"

#include "model/accessibility.h"

#include <algorithm>

namespace qqam {

const WindowDescription* findWindow(Program program, Identifier window)
{
    const auto found = std::ranges::find(program, window, &WindowDescription::id);
    // The program is a list of pointers, so the entry itself is returned, not its address.
    return found == program.end() ? nullptr : *found;
}

const ControlDescription* findElement(const WindowDescription& window, Identifier element)
{
    const auto found = std::ranges::find(window.elements, element, &ControlDescription::id);
    return found == window.elements.end() ? nullptr : &*found;
}

Handler findBinding(const ControlDescription& element, int event)
{
    const auto found = std::ranges::find(element.bindings, event, &EventBinding::event);
    return found == element.bindings.end() ? nullptr : found->handler;
}

const AccessibleText* findAccessibleText(AccessibleTexts texts, Identifier window, Identifier element)
{
    const auto found = std::ranges::find_if(
        texts, [&](const AccessibleText& text) { return text.window == window && text.element == element; });
    return found == texts.end() ? nullptr : &*found;
}

} // namespace qqam
