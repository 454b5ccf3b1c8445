#pragma once
// UnderwaterPostEffects: on a water surface; each time it is enabled it fits the main camera
// for going under: a "SunShaftTarget" object below the camera at SunShaftTargetPosition, and an
// Underwater fog switch whose water level is this surface's height, in this script's fog colour
// and density. Enabling it again fits another target and another switch.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"

namespace world {

class UnderwaterPostEffects final : public platform::Component {
public:
    static constexpr const char* kSunShaftTarget = "SunShaftTarget";

    template <class V>
    void describe(V& v) {
        v.field("FogColor", FogColor);
        v.field("FogDensity", FogDensity);
        v.field("SunShaftTargetPosition", SunShaftTargetPosition);
    }
    void on_enable() override;

    platform::Color FogColor{87 / 255.0f, 190 / 255.0f, 219 / 255.0f, 1};
    float FogDensity = 0.05f;
    platform::Vec3 SunShaftTargetPosition{0, 7, 10};
    platform::Ref<platform::render::Camera> cam;
};

}  // namespace world
