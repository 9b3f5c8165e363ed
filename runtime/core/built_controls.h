#pragma once

#include "runtime/core/build_order.h"
#include "runtime/core/kind_builders.h"

#include <memory>
#include <unordered_map>

namespace qqam {

// The live controls of one window by identifier, built from its description
// in build order. `Held` is what keeps a control alive: a pointer where the
// platform's parents own their controls, else a std::unique_ptr.
template <typename Held>
class BuiltControls {
public:
    using Control = typename std::pointer_traits<Held>::element_type;

    // `build(element, container, kind)` makes one control on `container`,
    // the control it lies on (nothing: the window itself), with the kind's
    // platform builder; it may fail and return nothing.
    template <typename Builder, typename Build>
    void build(const WindowDescription& window, const KindBuilders<Builder>& kinds, Build build)
    {
        const auto provided = [&kinds](ControlKind kind) { return kinds.find(kind).has_value(); };
        for (const auto& [element, container] : buildOrder(window, provided)) {
            Control* on = container ? find(container->id) : nullptr;
            controls_.emplace(element->id, build(*element, on, *kinds.find(element->kind)));
        }
    }

    // Nothing for an identifier the window lacks or a kind the platform lacks.
    Control* find(Identifier element) const
    {
        const auto found = controls_.find(element);
        return found == controls_.end() ? nullptr : std::to_address(found->second);
    }

    // (identifier, control) pairs; a control that failed to build is held empty.
    auto begin() const { return controls_.begin(); }
    auto end() const { return controls_.end(); }

    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const auto& [id, control] : controls_)
            if (control)
                visit(*control);
    }

private:
    std::unordered_map<Identifier, Held> controls_;
};

} // namespace qqam
