#pragma once

#include "model/model.h"

#include <optional>
#include <span>

// What screen readers are told of elements whose descriptions say too little:
// a name where an element has no caption of its own, a longer description, a
// role other than its kind's, and the keys that act for it.
namespace qqam {

// The roles that the kinds take, in words that every platform's
// accessibility interface has.
enum class AccessibleRole : std::uint8_t {
    None, // not shown: nothing to tell
    Frame,
    PushButton,
    EditableText,
    ComboBox,
    Graphic,
    StaticText,
    Grouping,
};

// A keyboard command that a window answers by clicking one of its elements.
enum class KeyCommand : std::uint8_t { None, Save };

struct AccessibleText {
    Identifier window = 0;
    Identifier element = 0;
    Text name;        // empty: the element's own caption
    Text description; // what it shows, besides what the runtime reads of it
    std::optional<AccessibleRole> role;
    KeyCommand command = KeyCommand::None;
};

using AccessibleTexts = std::span<const AccessibleText>;

const AccessibleText* findAccessibleText(AccessibleTexts texts, Identifier window, Identifier element);

} // namespace qqam
