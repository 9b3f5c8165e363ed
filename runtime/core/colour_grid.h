#pragma once

#include <optional>

// The standard colours' drop-down, the same on every platform: a grid of
// swatches read row by row, five to a row, the first colour top left.
namespace qqam::colour_grid {

inline constexpr int kColumns = 5;
inline constexpr int kCount = 20;
inline constexpr int kRows = (kCount + kColumns - 1) / kColumns;

struct Cell {
    int row;
    int column;
};

constexpr Cell cellOf(int index) { return {index / kColumns, index % kColumns}; }

// Where an arrow key goes from the colour at `index`: one row or column on as
// the grid shows them; nothing past the grid's edge.
constexpr std::optional<int> neighbour(int index, int rowStep, int columnStep)
{
    const Cell cell = cellOf(index);
    const int row = cell.row + rowStep;
    const int column = cell.column + columnStep;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || row * kColumns + column >= kCount)
        return std::nullopt;
    return row * kColumns + column;
}

// Menus fill one column before the next: the colour at each place in that
// order, so that a menu broken into columns shows the same grid.
constexpr int colourAtMenuPosition(int position) { return (position % kRows) * kColumns + position / kRows; }

constexpr bool startsMenuColumn(int position) { return position > 0 && position % kRows == 0; }

} // namespace qqam::colour_grid
