#pragma once

#include "model/model.h"

#include <windows.h>

#include <commdlg.h>

#include <functional>

namespace qqam {

// Shows the file dialog that `settings` describe and fills in the chosen
// name; false on a cancel. Tests answer it in place of a person.
using FileDialog = std::function<bool(OPENFILENAMEW& settings, DialogKind kind)>;

// The system's own save and open dialogs.
bool showSystemFileDialog(OPENFILENAMEW& settings, DialogKind kind);

} // namespace qqam
