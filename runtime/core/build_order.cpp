#include "runtime/core/build_order.h"

#include "model/lookup.h"

#include <unordered_map>

namespace qqam {
namespace {

class Ordering {
public:
    Ordering(const WindowDescription& window, const std::function<bool(ControlKind)>& provided)
        : window_(window), provided_(provided)
    {
    }

    std::vector<ControlToBuild> order()
    {
        for (const ControlDescription& element : window_.elements.subspan(1))
            visit(element);
        return std::move(order_);
    }

private:
    // Whether the element is in the order once visited.
    bool visit(const ControlDescription& element)
    {
        if (const auto seen = built_.find(element.id); seen != built_.end())
            return seen->second;
        // Held out while its parent is visited, so that a parent cycle ends.
        built_.emplace(element.id, false);
        if (!provided_(element.kind))
            return false;
        const ControlDescription* parent = element.parent ? findElement(window_, element.parent) : nullptr;
        // The window's own element is the window itself.
        const bool onParent = parent && parent != &window_.ownElement() && visit(*parent);
        built_[element.id] = true;
        order_.push_back({&element, onParent ? parent : nullptr});
        return true;
    }

    const WindowDescription& window_;
    const std::function<bool(ControlKind)>& provided_;
    std::unordered_map<Identifier, bool> built_;
    std::vector<ControlToBuild> order_;
};

} // namespace

std::vector<ControlToBuild> buildOrder(const WindowDescription& window,
                                       const std::function<bool(ControlKind)>& provided)
{
    return Ordering(window, provided).order();
}

} // namespace qqam
