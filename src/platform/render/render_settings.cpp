/*
 * Works out fog and sky rotation from the scene-wide settings, and restores their defaults between
 * scenes.
 */
#include "platform/render/render_settings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/light.hpp"
#include "platform/render/material.hpp"

namespace platform::render {

float RenderSettings::fog_amount(float distance) const {
    if (!fog) return 0;
    float clear = 1;
    switch (fog_mode) {
        case FogMode::linear:
            // With the default range of 0 to 300, a point at 75 m is 0.75 clear, so 0.25 fogged.
            // An empty or reversed range counts as full fog and avoids dividing by zero.
            clear = fog_end > fog_start ? (fog_end - distance) / (fog_end - fog_start) : 0;
            break;
        case FogMode::exponential:
            clear = std::exp(-fog_density * distance);
            break;
        case FogMode::exponential_squared:
            clear = std::exp(-(fog_density * distance) * (fog_density * distance));
            break;
    }
    return 1.0f - std::clamp(clear, 0.0f, 1.0f);
}

float RenderSettings::sky_rotation() const {
    return skybox ? skybox->get_float(Material::kRotation) : 0;
}

void RenderSettings::set_sky_rotation(float degrees) {
    if (skybox) skybox->set_float(Material::kRotation, degrees);
}

// The globals are moved out before the whole object is overwritten and put back after; the skybox
// and sun go back to unset.
void RenderSettings::reset() {
    ShaderGlobals kept = std::move(globals);
    *this = RenderSettings{};
    globals = std::move(kept);
}

}  // namespace platform::render
