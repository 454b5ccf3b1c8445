#pragma once
// The ambient light of a frame as two colours: what a surface facing up receives from the sky
// and what one facing down receives from the ground; the shader blends them by the normal. A
// lightning flash adds a blue-white burst to both, lighting the whole scene briefly.
#include "platform/core/math.hpp"

namespace platform::render {
class RenderSettings;
}

namespace app::desktop {

struct HemisphereAmbient {
    platform::Color sky;
    platform::Color ground;
};

// `flash`: 0 none .. 1 a full lightning flash.
HemisphereAmbient hemisphere_ambient(const platform::render::RenderSettings& settings, float flash);

}  // namespace app::desktop
