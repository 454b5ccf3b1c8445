#pragma once
// FadeOverlay: a screen fade that plays by itself each time its object is shown. The object's
// CanvasGroup alpha rises from 0 to 1 over `fade_in`, holds for `hold`, falls back over
// `fade_out`, and then the overlay hides its own object, so whoever shows it never has to hide
// it. It runs on real time, so a fade shown just before the game freezes (a level's end sets
// the time scale to 0) still clears the screen.
//   { "type": "FadeOverlay", "fade_in": 0.3, "hold": 0.2, "fade_out": 0.7 }
// Put it on an object with a CanvasGroup and a full-screen Image that takes no pointer events.
#include "platform/core/component.hpp"

namespace platform::ui {

class CanvasGroup;

class FadeOverlay final : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("fade_in", fade_in);
        v.field("hold", hold);
        v.field("fade_out", fade_out);
    }

    void on_enable() override;
    void update() override;

    // How dark the overlay is now, 0 clear .. 1 black.
    float opacity() const;

    float fade_in = 0.3f;   // seconds from clear to fully dark
    float hold = 0.2f;      // seconds held fully dark
    float fade_out = 0.7f;  // seconds from fully dark back to clear

private:
    CanvasGroup* group_ = nullptr;
    float elapsed_ = 0;
};

}  // namespace platform::ui
