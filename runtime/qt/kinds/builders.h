/*
 * Declares the functions that turn a control's description into a live control placed under
 * `parent`. All share one signature, so a caller can use them alike through one pointer type; a
 * kind that has nothing to report, such as a label, leaves `raise` unused.
 */
#pragma once

#include "runtime/qt/kinds/live_control.h"

class QWidget;

// One builder per kind; the kind table lists them.
namespace qqam {

LiveControl* buildLabel(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildTransparentLabel(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildButton(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildGroupBox(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildEditBox(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildPictureBox(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildColourPicker(const ControlDescription& description, QWidget& parent, RaiseEvent raise);
LiveControl* buildCommonDialog(const ControlDescription& description, QWidget& parent, RaiseEvent raise);

} // namespace qqam
