/*
 * Copies a scene's look into the world's shared render settings when the component is created.
 * Because it resets them first, a second such component replaces the first one's values instead of
 * blending with them.
 */
#include "platform/render/render_settings_component.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/choice.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/render_settings.hpp"

namespace platform::render {

void RenderSettingsComponent::on_create() {
    const Services& services = world().services();
    RenderSettings* settings = services.render;
    if (!settings) {
        log::error("object {}: RenderSettingsComponent needs render settings in the world's services",
                   object().path());
        return;
    }
    settings->reset();
    settings->ambient_color = ambient_color;
    settings->ambient_intensity = ambient_intensity;
    settings->fog = fog;
    settings->fog_color = fog_color;
    settings->fog_mode = parse_choice<FogMode>(fog_mode, kFogWords, *this, "fog mode");
    settings->fog_density = fog_density;
    settings->fog_start = fog_start;
    settings->fog_end = fog_end;
    // No name or no library means no sky. The settings keep a plain pointer, so the library's
    // material must outlive its use there.
    settings->skybox = skybox.empty() || !services.materials ? nullptr : &services.materials->get(skybox);
    settings->sun = sun;
}

}  // namespace platform::render
