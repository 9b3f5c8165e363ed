#pragma once

#include "model/accessibility.h"
#include "runtime/core/runtime_window.h"

#include <functional>
#include <string>
#include <vector>

namespace qqam {

// The live controls of one window by identifier; nothing for one that is not built.
using LiveControls = std::function<const RuntimeControl*(Identifier)>;

// What every platform tells screen readers of a window's elements: names and
// descriptions from the description's captions, the accessible texts and the
// controls' current values, all GB18030.
class WindowAccessibility {
public:
    WindowAccessibility(const WindowDescription& window, AccessibleTexts texts, LiveControls live);

    AccessibleRole role(const ControlDescription& element) const;
    // For a control that takes input, the words of the label just left of
    // it, without their colon; else the accessible texts' name, else the
    // element's own caption as it is now.
    std::string name(const ControlDescription& element) const;
    // The colour a picker holds, in words and as #rrggbb; empty for other kinds.
    std::string value(const ControlDescription& element) const;
    // A picker's value; for a picture, what it shows: the accessible texts'
    // words, then each caption on it with its colours; else the texts' words.
    std::string description(const ControlDescription& element) const;
    // The shown pictures, which readers reach with Tab after the tab stops.
    std::vector<const ControlDescription*> pictures() const;
    // The element whose click the command stands for; nothing where the window has none.
    const ControlDescription* commandTarget(KeyCommand command) const;

private:
    const AccessibleText* textOf(const ControlDescription& element) const;
    const ControlDescription* visibleLabel(const ControlDescription& element) const;
    std::optional<Value> read(const ControlDescription& element, int number) const;
    std::string caption(const ControlDescription& element) const;
    std::string captionInWords(const ControlDescription& element) const;
    std::string picture(const ControlDescription& element) const;

    const WindowDescription& window_;
    AccessibleTexts texts_;
    LiveControls live_;
};

// The role of a kind, where the accessible texts give no other.
AccessibleRole roleOfKind(ControlKind kind);

} // namespace qqam
