#pragma once

#include "forms/model.h"

namespace qqam {

// Only web addresses: a text that names a local file or another scheme is
// refused rather than handed to the desktop.
bool openWebAddressInBrowser(Text address);

} // namespace qqam
