#pragma once

#include "model/model.h"

#include <string>

namespace qqam {

// A colour as a screen reader says it: its name, or the nearest standard
// colour's after "接近", then #rrggbb. GB18030, as every text of the runtime.
std::string colourInWords(Colour colour);

} // namespace qqam
