#pragma once

#include "runtime/win32/kinds/live_control.h"

// Windows send a control's notifications to its parent; the parent hands
// them back to the control's own object, so each kind handles its own.
namespace qqam {

void attachControl(HWND window, LiveControl& control);
LiveControl* attachedControl(HWND window);
// Makes `container`, of any class, hand back its children's notifications.
void reflectNotifications(HWND container);

} // namespace qqam
