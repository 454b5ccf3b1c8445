#include "app/desktop/hemisphere_ambient.hpp"

#include "platform/render/render_settings.hpp"

namespace app::desktop {

namespace {

// The scene's ambient colour is what the sky gives a surface facing up (a touch bluer); one
// facing down gets the light bounced off the road and grass: less of it, a little warmer.
constexpr platform::Color kSkySide{1.0f, 1.02f, 1.06f, 1};
constexpr platform::Color kGroundSide{0.58f, 0.55f, 0.5f, 1};
constexpr platform::Color kFlash{1.1f, 1.15f, 1.3f, 1};

}  // namespace

HemisphereAmbient hemisphere_ambient(const platform::render::RenderSettings& settings, float flash) {
    const platform::Color& a = settings.ambient_color;
    const float k = settings.ambient_intensity;
    const auto side = [&](const platform::Color& weight) {
        return platform::Color{a.r * k * weight.r + kFlash.r * flash, a.g * k * weight.g + kFlash.g * flash,
                               a.b * k * weight.b + kFlash.b * flash, 1};
    };
    return {side(kSkySide), side(kGroundSide)};
}

}  // namespace app::desktop
