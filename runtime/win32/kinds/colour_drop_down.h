#pragma once

#include "runtime/core/colour_grid.h"

#include <windows.h>

#include <optional>

namespace qqam {

inline constexpr wchar_t kColourDropDownClass[] = L"QqamColourDropDown";
inline constexpr wchar_t kOtherColoursText[] = L"其他颜色…";

// Where the drop-down's parts lie in its client area at a DPI.
class ColourDropDownLayout {
public:
    explicit ColourDropDownLayout(UINT dpi);

    RECT cell(colour_grid::Cell cell) const;
    // "其他颜色…": the whole width, under the grid.
    RECT otherColoursRow() const;
    SIZE size() const;
    // The colour's index or colour_grid::kOtherColours under a point; nothing between them.
    std::optional<int> itemAt(POINT point) const;

private:
    int inset_;
    SIZE cell_;
    int gap_;
    int rowHeight_;
};

// Drops the standard colours down below `picker`, which keeps the keyboard,
// and waits for the user: the index of the colour chosen,
// colour_grid::kOtherColours, or nothing when the drop-down was dismissed.
// `start` is highlighted first; the drop-down is laid out at the picker's `dpi`.
std::optional<int> runColourDropDown(HWND picker, HFONT font, UINT dpi, int start);

} // namespace qqam
