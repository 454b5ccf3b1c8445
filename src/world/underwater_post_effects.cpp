/*
 * On each enabling, gives the main camera a target object and an Underwater component filled from
 * this component's fields; without a main camera it does nothing.
 */
#include "world/underwater_post_effects.hpp"

#include "platform/core/world.hpp"
#include "world/underwater.hpp"

namespace world {

void UnderwaterPostEffects::on_enable() {
    cam.reset(platform::render::Camera::main(world()));
    if (!cam) return;
    platform::Object& camera = cam->object();
    platform::Object& target = world().create_object(kSunShaftTarget, &camera);
    target.transform().set_local_position(SunShaftTargetPosition);
    auto& fog = camera.add_component<Underwater>();
    // The height is copied once; a surface that moves later leaves this level behind.
    fog.UnderwaterLevel = transform().position().y;
    fog.FogColor = FogColor;
    fog.FogDensity = FogDensity;
}

}  // namespace world
