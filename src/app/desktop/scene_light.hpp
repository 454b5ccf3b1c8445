#pragma once
// The scene-wide light of a frame as the shader gets it. Ambient comes as two colours: what a
// surface facing up receives from the sky and what one facing down receives from the ground;
// the shader blends them by the normal. A lightning flash adds a blue-white burst to both. Under
// a night sky (a dark sky material) the sun is the moon: its light is capped to moonlight and
// the ambient never falls below starlight, whatever the level's own settings ask.
#include "platform/core/math.hpp"

namespace platform::render {
class RenderSettings;
}

namespace app::desktop {

struct SceneLight {
    platform::Color sky;     // ambient from above
    platform::Color ground;  // ambient from below
    platform::Color sun;     // the directional light's colour x intensity as it shines
    bool night = false;
};

// `sun`: the sun's colour x intensity (black when none shines); `flash`: 0 none .. 1 a full
// lightning flash.
SceneLight scene_light(const platform::render::RenderSettings& settings, const platform::Color& sun,
                       float flash);

}  // namespace app::desktop
