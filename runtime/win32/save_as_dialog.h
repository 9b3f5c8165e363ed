#pragma once

#include "runtime/win32/kinds/file_dialog.h"

#include <optional>
#include <string>
#include <vector>

namespace qqam {

struct DialogFileType {
    std::wstring label;     // as the list shows it
    std::wstring pattern;   // "*.png"
    std::wstring extension; // "png", added to a name typed without one
};

struct SaveFileQuestion {
    HWND owner = nullptr;
    std::wstring title;
    std::wstring folder; // where the dialog opens
    std::wstring fileName;
    std::vector<DialogFileType> types;
    std::size_t selectedType = 0;
};

struct SaveFileAnswer {
    std::wstring path;
    std::size_t type = 0; // index into the question's types
};

// Runs a save dialog with several file types through `dialog`, asking before
// an existing file is replaced; nothing when cancelled.
std::optional<SaveFileAnswer> askSaveFile(const FileDialog& dialog, const SaveFileQuestion& question);

} // namespace qqam
