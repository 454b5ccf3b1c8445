/*
 * Lays one row of looks over the level's own lighting, once, on the first late update. The chosen
 * word is looked up in looks, and the row found is written to the shared render settings, the sun,
 * the effect objects and the headlight flag. Render settings and sun are tested separately, so a
 * scene lacking one still gets the rest of the row.
 */
#include "world/weather_look.hpp"

#include <algorithm>
#include <array>

#include "platform/core/log.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/render/choice.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_settings_component.hpp"
#include "world/changeweather.hpp"
#include "world/headlights.hpp"

namespace world {

// With duplicate words the first row wins. The pointer leads into looks, so it must not be kept
// across a change to that vector.
const WeatherLookRow* WeatherLook::row_of(const std::string& word) const {
    const auto it =
        std::find_if(looks.begin(), looks.end(), [&](const WeatherLookRow& r) { return r.word == word; });
    return it == looks.end() ? nullptr : &*it;
}

void WeatherLook::late_update() {
    // Once, on the first frame: by now every first-frame step has set the level's own look.
    set_enabled(false);
    if (changeweather::weather.empty()) return;
    if (const WeatherLookRow* row = row_of(changeweather::weather)) {
        platform::log::info("weather: {}", row->word);
        apply(*row);
    }
}

void WeatherLook::apply(const WeatherLookRow& row) {
    const platform::Services& services = world().services();
    if (platform::render::RenderSettings* settings = services.render) {
        using platform::render::RenderSettingsComponent;
        settings->ambient_color = row.ambient_color;
        settings->fog = true;
        settings->fog_color = row.fog_color;
        settings->fog_mode = platform::render::parse_choice<platform::render::FogMode>(
            row.fog_mode, RenderSettingsComponent::kFogWords, *this, "fog mode");
        settings->fog_density = row.fog_density;
        settings->fog_start = row.fog_start;
        settings->fog_end = row.fog_end;
        // An empty skybox name keeps the present sky while the rest of the row still applies.
        if (services.materials && !row.skybox.empty()) {
            // The sky keeps turning from where it was.
            const float turned = settings->sky_rotation();
            settings->skybox = &services.materials->get(row.skybox);
            settings->set_sky_rotation(turned);
        }
    }
    if (sun) {
        sun->color = row.sun_color;
        sun->intensity = row.sun_intensity;
    }
    platform::show(rain, row.rain);
    platform::show(snow, false);
    // Lightning is not switched on here: a rain row leaves the flash object as the level had it, a
    // dry row hides it.
    if (!row.rain) platform::show(lightning, false);
    headlights::lightson = row.headlights;
}

}  // namespace world
