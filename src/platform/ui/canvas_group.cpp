/*
 * Answers questions about an object by walking from it to the root and combining the enabled
 * groups met on the way: a permission must hold in all of them, and alphas multiply. Results are
 * computed afresh at each query, so a changed setting counts from the next one. Only the tint of
 * controls has to be pushed, which set_interactable does.
 */
#include "platform/ui/canvas_group.hpp"

#include <vector>

#include "platform/core/object.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_lookup.hpp"

namespace platform::ui {

namespace {

template <class F>
bool every_group(const Object& o, F allows) {
    for (const Object* at = &o; at; at = at->parent()) {
        // A disabled group is passed over, and the first refusal ends the walk.
        if (const CanvasGroup* g = own_component<CanvasGroup>(*at); g && g->enabled() && !allows(*g))
            return false;
    }
    return true;
}

}  // namespace

void CanvasGroup::set_interactable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    std::vector<Selectable*> below;
    object().get_components_in_children(below);
    for (Selectable* s : below) s->refresh_tint();
}

bool CanvasGroup::allows_raycasts(const Object& o) {
    return every_group(o, [](const CanvasGroup& g) { return g.blocks_raycasts_; });
}

bool CanvasGroup::allows_interaction(const Object& o) {
    return every_group(o, [](const CanvasGroup& g) { return g.interactable_; });
}

float CanvasGroup::alpha_of(const Object& o) {
    float alpha = 1;
    for (const Object* at = &o; at; at = at->parent()) {
        if (const CanvasGroup* g = own_component<CanvasGroup>(*at); g && g->enabled()) alpha *= g->alpha_;
    }
    return alpha;
}

}  // namespace platform::ui
