#pragma once

#include "model/model.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// 另存为… on a preview: the sizes and file types it offers, the name it
// proposes and what the user's answer means.
namespace qqam {

enum class PictureFormat { Png, Bmp };

struct SaveAsFileType {
    PictureFormat format;
    int size;
    // UTF-8, for the dialog's list: "PNG 640 × 640 (*.png)".
    std::string label;
    std::string pattern;   // "*.png"
    std::string extension; // "png", without the dot
};

// PNG at 640, 140, 100 and the described size, then BMP at the same sizes;
// the first is the one a dialog selects.
std::vector<SaveAsFileType> saveAsFileTypes(int describedSize);

// The editor's own name, which its save dialog proposes, with ".png".
// Texts and paths are GB18030 bytes, as the runtime's texts are.
std::string proposedPngName(Text editorName);

// The file a confirmed answer writes: the path as given where it ends in the
// extension of a format this saves (whatever its case), which then decides
// the format; otherwise the chosen type's extension is added to it, and the
// name so made is one the dialog never asked about.
struct SaveAsFile {
    std::string path;
    PictureFormat format;
    int size;
    bool extended = false;
};

SaveAsFile resolveSaveAs(const std::string& path, const SaveAsFileType& type);

// In UTF-8: whether to replace the file under (fileName), asked where the
// name is one the program made rather than one the dialog confirmed.
std::string replaceQuestion(std::string_view fileName);

} // namespace qqam
