/*
 * Runs the system's save or open dialog once the thread has joined its COM apartment.
 */
#include "runtime/win32/kinds/file_dialog.h"

#include "runtime/win32/com_apartment.h"

namespace qqam {

bool showSystemFileDialog(OPENFILENAMEW& settings, DialogKind kind)
{
    joinComApartment();
    return kind == DialogKind::Save ? GetSaveFileNameW(&settings) : GetOpenFileNameW(&settings);
}

} // namespace qqam
