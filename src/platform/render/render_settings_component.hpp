#pragma once
// RenderSettingsComponent: a scene's render settings. When created it writes all of its fields
// into the world's RenderSettings (services().render); a field the scene leaves out takes the
// default below. Put one in every scene that draws.
//   { "type": "RenderSettingsComponent", "ambient_color": "#606870", "ambient_intensity": 1,
//     "fog": true, "fog_color": "#A0A8B0", "fog_mode": "linear", "fog_start": 20, "fog_end": 150,
//     "skybox": "DaySky", "sun": "/Sun#Light" }
// "fog_mode" is "linear", "exponential" or "exponential_squared"; "skybox" names a material.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/light.hpp"

namespace platform::render {

class RenderSettingsComponent : public Component {
public:
    static constexpr std::array<std::string_view, 3> kFogWords = {"linear", "exponential",
                                                                  "exponential_squared"};

    template <class V>
    void describe(V& v) {
        v.field("ambient_color", ambient_color);
        v.field("ambient_intensity", ambient_intensity);
        v.field("fog", fog);
        v.field("fog_color", fog_color);
        v.field("fog_mode", fog_mode);
        v.field("fog_density", fog_density);
        v.field("fog_start", fog_start);
        v.field("fog_end", fog_end);
        v.field("skybox", skybox);
        v.field("sun", sun);
    }

    void on_create() override;

    Color ambient_color{0.21f, 0.23f, 0.26f, 1};
    float ambient_intensity = 1;
    bool fog = false;
    Color fog_color{0.5f, 0.5f, 0.5f, 1};
    std::string fog_mode = "exponential_squared";
    float fog_density = 0.01f;
    float fog_start = 0;
    float fog_end = 300;
    std::string skybox;  // material name; empty for no sky
    Ref<Light> sun;
};

}  // namespace platform::render
