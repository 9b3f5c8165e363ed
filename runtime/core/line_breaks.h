#pragma once

#include "model/model.h"

#include <string>
#include <string_view>

namespace qqam {

// A caption as a platform draws it, in UTF-16: each line break of the text
// (CR LF, or a lone CR or LF) becomes `lineBreak`, the platform's own, or a
// space for a caption kept on one line.
std::u16string withLineBreaks(Text caption, std::u16string_view lineBreak);

} // namespace qqam
