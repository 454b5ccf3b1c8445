/*
 * Saves the scene's fog in start(), then each frame writes either the water's fog or the saved one
 * into the shared render settings, by the height of its object.
 */
#include "world/underwater.hpp"

#include "platform/core/world.hpp"

namespace world {

void Underwater::start() {
    const platform::render::RenderSettings* render = world().services().render;
    if (!render) return;
    defaultFog = render->fog;
    defaultFogColor = render->fog_color;
    defaultFogDensity = render->fog_density;
    defaultFogMod = render->fog_mode;
}

void Underwater::update() {
    platform::render::RenderSettings* render = world().services().render;
    if (!render) return;
    if (transform().position().y < UnderwaterLevel) {
        render->fog = true;
        render->fog_color = FogColor;
        render->fog_density = FogDensity;
        render->fog_mode = FogMode;
    } else {
        // Written every frame, so a fog change made elsewhere after start() does not last while
        // the camera is above the surface.
        render->fog = defaultFog;
        render->fog_color = defaultFogColor;
        render->fog_density = defaultFogDensity;
        render->fog_mode = defaultFogMod;
        render->fog_start = kAboveFogStart;
    }
}

}  // namespace world
