#include "render/progress.h"

#include <algorithm>
#include <string>

namespace qqam::render {
namespace {

constexpr int kWidth = 40;

} // namespace

Progress::Progress(std::FILE* terminal, std::optional<int> total, bool shown) : terminal_(terminal), total_(total), shown_(shown)
{
    draw();
}

void Progress::advance()
{
    ++done_;
    // Redrawn only when the bar grows or at the end, so a fast batch spends
    // no time on the terminal.
    if ((total_ && fill() != drawnFill_) || done_ == total_ || done_ % 100 == 0)
        draw();
}

void Progress::note(std::string_view line)
{
    clear();
    std::fprintf(terminal_, "%.*s\n", int(line.size()), line.data());
    draw();
}

void Progress::finish() { clear(); }

void Progress::draw()
{
    if (!shown_)
        return;
    if (!total_) {
        std::fprintf(terminal_, "\r%d done", done_);
        std::fflush(terminal_);
        return;
    }
    drawnFill_ = fill();
    const std::string bar =
        std::string(std::size_t(drawnFill_), '#') + std::string(std::size_t(kWidth - drawnFill_), '.');
    std::fprintf(terminal_, "\r[%s] %d/%d", bar.c_str(), done_, *total_);
    std::fflush(terminal_);
}

// A file that grows while it is read has more lines than were counted: the
// bar stays full.
int Progress::fill() const { return *total_ > 0 ? std::min(done_ * kWidth / *total_, kWidth) : kWidth; }

void Progress::clear()
{
    if (shown_)
        std::fputs("\r\033[K", terminal_);
}

} // namespace qqam::render
