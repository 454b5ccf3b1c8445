#pragma once
// Underwater: the fog switch on a camera. While the camera is below the water surface
// (UnderwaterLevel, a world height) the scene's fog is the water's: on, in FogColor, FogDensity
// and FogMode. At or above the surface the fog the scene had on the first frame is put back
// every frame, with its start distance at -300.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/render_settings.hpp"

namespace world {

class Underwater final : public platform::Component {
public:
    static constexpr float kAboveFogStart = -300;

    template <class V>
    void describe(V& v) {
        v.field("UnderwaterLevel", UnderwaterLevel);
        v.field("FogColor", FogColor);
        v.field("FogDensity", FogDensity);
        v.field("FogMode", FogMode);
    }
    void start() override;
    void update() override;

    float UnderwaterLevel = 0;
    platform::Color FogColor{0, 0.4f, 0.7f, 1};
    float FogDensity = 0.04f;
    platform::render::FogMode FogMode = platform::render::FogMode::exponential;

    bool defaultFog = false;
    platform::Color defaultFogColor;
    float defaultFogDensity = 0;
    platform::render::FogMode defaultFogMod = platform::render::FogMode::exponential;
};

}  // namespace world
