#pragma once

#include "model/model.h"
#include "runtime/win32/gdi.h"

#include <map>
#include <optional>
#include <string>

namespace qqam {

// The described font, or the nearest face that shows Chinese where the
// machine lacks the described one.
UniqueFont createNearestFont(const LogFont& font);

// The face a font actually gets on this machine.
std::wstring selectedFace(HFONT font);

// One font object per distinct description and DPI, for as long as the
// runtime lives.
class FontStore {
public:
    // The described pixel height is scaled from 96 DPI to `dpi`.
    HFONT font(const std::optional<LogFont>& described, UINT dpi);

private:
    std::map<std::string, UniqueFont> fonts_;
};

} // namespace qqam
