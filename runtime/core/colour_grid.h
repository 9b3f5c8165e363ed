#pragma once

#include <optional>

// The standard colours' drop-down, the same on every platform: a grid of
// swatches read row by row, five to a row, the first colour top left, and
// below the grid one row across its width for the colour dialog.
namespace qqam::colour_grid {

inline constexpr int kColumns = 5;
inline constexpr int kCount = 20;
inline constexpr int kRows = (kCount + kColumns - 1) / kColumns;
// The row below the grid, "其他颜色…", counted after the colours.
inline constexpr int kOtherColours = kCount;

struct Cell {
    int row;
    int column;
};

constexpr Cell cellOf(int index) { return {index / kColumns, index % kColumns}; }

constexpr int indexOf(Cell cell) { return cell.row * kColumns + cell.column; }

enum class Step { Left, Right, Up, Down, First, Last, Next, Previous };

// The highlighted item, and the column that the keyboard came from: the
// dialog's row spans every column, and Up or Down from it returns there.
struct Highlight {
    int item = 0;
    int column = 0;

    constexpr bool operator==(const Highlight&) const = default;
};

constexpr Highlight highlightOf(int item) { return {item, item < kCount ? cellOf(item).column : 0}; }

// The arrow keys move as the grid shows it: Left and Right along the row,
// Up and Down along the column through the dialog's row, each round to the
// other end. Next and Previous (Tab and Shift+Tab) walk every item in
// reading order, the dialog's row last, round to the other end.
constexpr Highlight step(Highlight from, Step step)
{
    constexpr int kRowsWithDialog = kRows + 1;
    const int row = from.item < kCount ? cellOf(from.item).row : kRows;
    const auto at = [&](int newRow, int column) {
        return newRow == kRows ? Highlight{kOtherColours, column} : Highlight{indexOf({newRow, column}), column};
    };
    switch (step) {
    case Step::Left:
    case Step::Right:
        if (row == kRows)
            return from;
        return at(row, (from.column + (step == Step::Right ? 1 : kColumns - 1)) % kColumns);
    case Step::Up:
        return at((row + kRowsWithDialog - 1) % kRowsWithDialog, from.column);
    case Step::Down:
        return at((row + 1) % kRowsWithDialog, from.column);
    case Step::First:
        return highlightOf(0);
    case Step::Last:
        return highlightOf(kCount - 1);
    case Step::Next:
        return highlightOf((from.item + 1) % (kCount + 1));
    case Step::Previous:
        return highlightOf((from.item + kCount) % (kCount + 1));
    }
    return from;
}

} // namespace qqam::colour_grid
