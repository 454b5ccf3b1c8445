#include "app/desktop/scene_light.hpp"

#include <algorithm>

#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"

namespace app::desktop {

namespace {

// The scene's ambient colour is what the sky gives a surface facing up (a touch bluer); one
// facing down gets the light bounced off the road and grass: less of it, a little warmer.
constexpr platform::Color kSkySide{1.0f, 1.02f, 1.06f, 1};
constexpr platform::Color kGroundSide{0.58f, 0.55f, 0.5f, 1};
constexpr platform::Color kFlashLight{1.1f, 1.15f, 1.3f, 1};
// A sky material whose brightest channel is below this is a night sky.
constexpr float kNightSky = 0.25f;
constexpr float kMoonlight = 0.22f;                            // brightest channel of the sun at night
constexpr platform::Color kStarlight{0.05f, 0.06f, 0.09f, 1};  // the least ambient at night

float brightest(const platform::Color& c) {
    return std::max({c.r, c.g, c.b});
}

}  // namespace

SceneLight scene_light(const platform::render::RenderSettings& settings, const platform::Color& sun,
                       float flash) {
    SceneLight light;
    light.night = settings.skybox && brightest(settings.skybox->color) < kNightSky;
    platform::Color a = settings.ambient_color;
    const float k = settings.ambient_intensity;
    a = {a.r * k, a.g * k, a.b * k, 1};
    light.sun = sun;
    if (light.night) {
        a = {std::max(a.r, kStarlight.r), std::max(a.g, kStarlight.g), std::max(a.b, kStarlight.b), 1};
        const float top = brightest(sun);
        if (top > kMoonlight) {
            const float scale = kMoonlight / top;
            light.sun = {sun.r * scale, sun.g * scale, sun.b * scale, 1};
        }
    }
    const auto side = [&](const platform::Color& weight) {
        return platform::Color{a.r * weight.r + kFlashLight.r * flash, a.g * weight.g + kFlashLight.g * flash,
                               a.b * weight.b + kFlashLight.b * flash, 1};
    };
    light.sky = side(kSkySide);
    light.ground = side(kGroundSide);
    return light;
}

}  // namespace app::desktop
