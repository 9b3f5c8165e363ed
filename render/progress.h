#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace qqam::render {

// A bar on one terminal line that redraws itself in place, or a count where
// the total is not known beforehand; where it is not shown, only the notes
// are printed.
class Progress {
public:
    Progress(std::FILE* terminal, std::optional<int> total, bool shown);

    void advance();
    // A line of its own above the bar.
    void note(std::string_view line);
    // Takes the bar away, leaving the line for what follows.
    void finish();

private:
    void draw();
    void clear();
    // The bar's length, where the total is known.
    int fill() const;

    std::FILE* terminal_;
    std::optional<int> total_;
    int done_ = 0;
    int drawnFill_ = -1;
    bool shown_;
};

} // namespace qqam::render
