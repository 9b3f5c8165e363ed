/*
 * Checks how keyboard steps move the highlight over 20 colours, five to a row, and the extra item
 * below them. A walk turns its start into a Highlight and feeds the result of each step into the
 * next. The whole Highlight is carried along and not just its item, because the extra item is
 * shared by all columns and the way back depends on the column left.
 */
#include "runtime/core/colour_grid.h"

#include <gtest/gtest.h>

#include <vector>
#include <string>

namespace qqam {
namespace {

using colour_grid::Step;

struct Walk {
    const char* name;
    int start;
    std::vector<Step> steps;
    int end;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class ColourGridKeys : public ::testing::TestWithParam<Walk> {};

// The grid: row 0 holds colours 0-4, row 3 colours 15-19; kOtherColours lies below row 3.
TEST_P(ColourGridKeys, MoveAsTheGridShows)
{
    colour_grid::Highlight highlight = colour_grid::highlightOf(GetParam().start);
    for (const Step step : GetParam().steps)
        highlight = colour_grid::step(highlight, step);
    // Only the item is compared; a column remembered wrongly shows when a walk steps off the extra
    // item again.
    EXPECT_EQ(highlight.item, GetParam().end);
}

constexpr int kOther = colour_grid::kOtherColours;

// Colour 18 is row 3, column 3. Down leaves the grid and Up returns to 18, while Up and then Down
// from 3 returns to 3. Right wraps within the row, 9 to 5, but Next reads on, 4 to 5.
INSTANTIATE_TEST_SUITE_P(
    Walks, ColourGridKeys,
    ::testing::Values(Walk{"right_moves_along_the_row", 6, {Step::Right}, 7},
                      Walk{"left_moves_along_the_row", 6, {Step::Left}, 5},
                      Walk{"right_at_the_rows_end_returns_to_its_start", 9, {Step::Right}, 5},
                      Walk{"left_at_the_rows_start_goes_to_its_end", 5, {Step::Left}, 9},
                      Walk{"down_moves_along_the_column", 2, {Step::Down, Step::Down}, 12},
                      Walk{"up_moves_along_the_column", 17, {Step::Up}, 12},
                      Walk{"down_from_the_last_row_reaches_the_dialogs_row", 18, {Step::Down}, kOther},
                      Walk{"up_from_the_first_row_reaches_the_dialogs_row", 3, {Step::Up}, kOther},
                      Walk{"down_past_the_dialogs_row_returns_to_the_column_top", 3, {Step::Up, Step::Down}, 3},
                      Walk{"up_from_the_dialogs_row_returns_to_the_column_left", 18, {Step::Down, Step::Up}, 18},
                      Walk{"sideways_on_the_dialogs_row_stays", 1, {Step::Up, Step::Left, Step::Right}, kOther},
                      Walk{"home_and_end", 12, {Step::First}, 0}, Walk{"end", 3, {Step::Last}, 19},
                      Walk{"the_first_step_from_violet_moves", 4, {Step::Left}, 3},
                      Walk{"tab_reads_on_to_the_next_row", 4, {Step::Next}, 5},
                      Walk{"tab_after_the_last_colour_reaches_the_dialogs_row", 19, {Step::Next}, kOther},
                      Walk{"tab_past_the_dialogs_row_returns_to_the_first", 19, {Step::Next, Step::Next}, 0},
                      Walk{"shift_tab_before_the_first_reaches_the_dialogs_row", 0, {Step::Previous}, kOther},
                      Walk{"shift_tab_from_the_dialogs_row_returns_to_the_last", 0, {Step::Previous, Step::Previous}, 19}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
