#pragma once

#include <QString>

namespace qqam {

// The person's pictures folder (XDG's), else the home folder.
QString picturesFolder();

} // namespace qqam
