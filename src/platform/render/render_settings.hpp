#pragma once
// RenderSettings: the scene-wide look of the world: ambient light, fog, the sky material and the
// sun, plus the shader globals. One instance lives in the RenderModel; scripts reach it through
// `world.services().render` and change it freely (fog on in a tunnel, the sky turning). A scene
// sets it with a RenderSettingsComponent, which writes every field (its defaults for those the
// scene leaves out), so one scene's fog does not leak into the next.
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/shader_globals.hpp"

namespace platform::render {

class Light;
class Material;

enum class FogMode { linear, exponential, exponential_squared };

class RenderSettings {
public:
    Color ambient_color{0.21f, 0.23f, 0.26f, 1};
    float ambient_intensity = 1;

    bool fog = false;
    Color fog_color{0.5f, 0.5f, 0.5f, 1};
    FogMode fog_mode = FogMode::exponential_squared;
    float fog_density = 0.01f;  // exponential modes
    float fog_start = 0;        // linear mode, metres from the camera
    float fog_end = 300;

    Material* skybox = nullptr;  // a shared material; its "_Rotation" float turns the sky
    Ref<Light> sun;              // the main directional light, if the scene names one

    ShaderGlobals globals;

    // How much fog hides a point `distance` metres from the camera: 0 clear .. 1 fully fogged.
    float fog_amount(float distance) const;
    // The sky's turn about +Y in degrees (0 without a sky); setting it writes the sky material.
    float sky_rotation() const;
    void set_sky_rotation(float degrees);
    // Back to the defaults above (shader globals kept).
    void reset();
};

}  // namespace platform::render
