#pragma once

#include <windows.h>

namespace qqam {

// From now on, libraries load from the system folder only, delay-loaded ones
// included: never a file of the same name in the program's folder or the
// working folder. Windows 7 without its 2011 loader update keeps its search.
// Every program linked with this layer does this before its entry point.
void limitLibrarySearchToSystemFolder();

// A library of the system's own, from the system folder, or nothing.
HMODULE loadSystemLibrary(const wchar_t* name);

} // namespace qqam
