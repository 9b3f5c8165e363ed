#pragma once

#include "model/model.h"

#include <string>

namespace qqam {

// A common dialog's file filter: "图像文件(*.bmp)" names its file type and
// its pattern, in the parentheses that end it; a bare "*.bmp" is its own
// pattern. Surrounding blanks are dropped.
struct FileFilter {
    std::string text;
    // Empty for a bare pattern.
    std::string name;
    std::string pattern;
};

FileFilter parseFileFilter(Text filter);

} // namespace qqam
