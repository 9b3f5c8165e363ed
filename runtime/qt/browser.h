#pragma once

#include "model/model.h"

namespace qqam {

// Hands a web address to the desktop's browser.
bool openWebAddressInBrowser(Text address);

} // namespace qqam
