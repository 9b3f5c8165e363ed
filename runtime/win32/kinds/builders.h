#pragma once

#include "runtime/win32/kinds/file_dialog.h"
#include "runtime/win32/kinds/live_control.h"

#include <memory>

// One builder per kind; the kind table lists them.
namespace qqam {

// What the generic window builder hands each kind.
struct ControlSite {
    HWND parent = nullptr;
    int id = 0;
    // WS_CHILD with visibility, tab stop and clipping as described.
    DWORD style = 0;
    RECT place{};
    const FileDialog* fileDialog = nullptr;
};

// A control of one of the system's classes at the site.
HWND createSystemControl(const wchar_t* className, const wchar_t* text, DWORD kindStyle, DWORD extendedStyle,
                         const ControlSite& site);

using ControlPointer = std::unique_ptr<LiveControl>;

ControlPointer buildLabel(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildTransparentLabel(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildButton(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildGroupBox(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildEditBox(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildPictureBox(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildColourPicker(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);
ControlPointer buildCommonDialog(const ControlDescription& description, const ControlSite& site, RaiseEvent raise);

} // namespace qqam
