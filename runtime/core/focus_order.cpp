#include "runtime/core/focus_order.h"

#include "model/lookup.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

namespace qqam {
namespace {

struct Point {
    std::int32_t top = 0;
    std::int32_t left = 0;
    auto operator<=>(const Point&) const = default;
};

// A control's place in the window's client area, and whether it shows: a
// control inside a hidden parent is hidden too. Nothing for a parent chain
// that never reaches the window, so that a cycle cannot loop.
std::optional<Point> shownAt(const WindowDescription& window, const ControlDescription& control)
{
    Point at;
    const ControlDescription* step = &control;
    for (std::size_t depth = 0; depth < window.elements.size(); ++depth) {
        if (!step->visible())
            return std::nullopt;
        at.top += step->rect.top;
        at.left += step->rect.left;
        if (step->parent == 0)
            return at;
        step = findElement(window, step->parent);
        if (!step)
            return std::nullopt;
    }
    return std::nullopt;
}

struct Stop {
    Point at;
    std::int32_t bottom = 0;
    const ControlDescription* control = nullptr;
};

// Controls whose heights overlap read as one line even when their tops differ
// by a pixel or two, as the heart editor's colour picker and save button do:
// each line, begun by its topmost control, is read left to right. A control
// of no height still begins a line of its own.
void readLineByLine(std::vector<Stop>& stops)
{
    std::ranges::stable_sort(stops, {}, &Stop::at);
    for (auto line = stops.begin(); line != stops.end();) {
        const auto next = std::find_if(std::next(line), stops.end(),
                                       [bottom = line->bottom](const Stop& stop) { return stop.at.top >= bottom; });
        std::stable_sort(line, next, [](const Stop& a, const Stop& b) { return a.at.left < b.at.left; });
        line = next;
    }
}

} // namespace

namespace {

// A group box reads at its caption, as the heading of what it frames: were
// its whole height one line, everything inside would be read left to right.
std::int32_t lineHeight(const ControlDescription& control)
{
    return control.kind == ControlKind::GroupBox ? 1 : control.rect.height;
}

std::vector<const ControlDescription*> inReadingOrder(const WindowDescription& window,
                                                      const std::function<bool(const ControlDescription&)>& keep)
{
    std::vector<Stop> stops;
    for (const ControlDescription& control : window.elements.subspan(1)) {
        if (!keep(control))
            continue;
        if (const auto at = shownAt(window, control))
            stops.push_back({*at, at->top + lineHeight(control), &control});
    }
    // Stable: controls at the very same place keep their stored order.
    readLineByLine(stops);
    std::vector<const ControlDescription*> order;
    order.reserve(stops.size());
    std::ranges::transform(stops, std::back_inserter(order), &Stop::control);
    return order;
}

} // namespace

std::vector<const ControlDescription*> tabOrder(const WindowDescription& window)
{
    return inReadingOrder(window, [](const ControlDescription& control) { return control.takesFocus(); });
}

std::vector<const ControlDescription*> readingOrder(const WindowDescription& window, Identifier parent)
{
    return inReadingOrder(window, [parent](const ControlDescription& control) { return control.parent == parent; });
}

const ControlDescription* initialFocus(const WindowDescription& window)
{
    const auto order = tabOrder(window);
    if (order.empty())
        return nullptr;
    const auto edit = std::ranges::find(order, ControlKind::EditBox, &ControlDescription::kind);
    return edit == order.end() ? order.front() : *edit;
}

} // namespace qqam
