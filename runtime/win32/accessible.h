#pragma once

#include "model/accessibility.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What screen readers are told about a control, through Active
// Accessibility (and UI Automation's bridge from it).
namespace qqam {

// One of the items a control draws itself, without a window of its own.
struct AccessiblePart {
    long role = 0;
    std::wstring name;
    RECT place{}; // on the screen
    bool focused = false;
};

struct AccessibleFacts {
    long role = 0; // ROLE_SYSTEM_…
    std::wstring name;
    std::wstring value;
    std::wstring description;
    std::wstring shortcut; // the keys that act for it from anywhere in its window
    // The children, numbered from 1; none leaves the system's (child windows).
    std::vector<AccessiblePart> parts;
};

// The role Active Accessibility has for it; 0 leaves the system's.
long systemRole(AccessibleRole role);

// Asked afresh at every question, so that live captions and colours are told as they are now.
using AccessibleFactsSource = std::function<AccessibleFacts()>;

// The control answers WM_GETOBJECT for its client area with the system's
// own object for it (place, state, focus, children), its role, name, value
// and description replaced by `facts`. Nothing is loaded until a screen
// reader asks.
void answerScreenReaders(HWND control, AccessibleFactsSource facts);

// Tells listening screen readers that the focus is on the control's part.
void reportPartFocus(HWND control, long part);

// Tells listening screen readers that the control's value changed.
void reportValueChange(HWND control);
// Tells them that what the control shows changed: its name and description,
// and the description of what it lies on.
void reportShownChange(HWND control);

} // namespace qqam
