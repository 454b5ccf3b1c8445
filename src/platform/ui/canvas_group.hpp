#pragma once
// CanvasGroup: settings for a whole UI subtree (a panel and everything in it).
//   alpha            multiplies the drawn alpha of everything below (pure drawing; it does not
//                    stop clicks, so a panel faded to 0 that should ignore the pointer also
//                    turns off blocks_raycasts)
//   interactable     false makes every control below non-interactable (they swallow presses)
//   blocks_raycasts  false makes graphics below invisible to pointer events: presses fall
//                    through to whatever lies beneath
// Every enabled group on the way from an object up to the root applies.
#include "platform/core/component.hpp"

namespace platform::ui {

class CanvasGroup final : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("alpha", alpha_);
        v.field("interactable", interactable_);
        v.field("blocks_raycasts", blocks_raycasts_);
    }

    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    // Also refreshes the state colours of the controls below.
    void set_interactable(bool interactable);
    bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool blocks) { blocks_raycasts_ = blocks; }

    // What the groups above `o` (and on it) allow.
    static bool allows_raycasts(const Object& o);
    static bool allows_interaction(const Object& o);
    static float alpha_of(const Object& o);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
};

}  // namespace platform::ui
