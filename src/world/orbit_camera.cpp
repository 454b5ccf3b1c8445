/*
 * Advances an angle with game time and places the camera on a circle around the bus; with no bus
 * found, camera and angle stay put.
 */
#include "world/orbit_camera.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/world.hpp"

namespace world {

void OrbitCamera::late_update() {
    if (!bus_ || !bus_->active_in_hierarchy()) bus_.reset(world().find_with_tag("bus"));
    if (!bus_) return;
    // Wrapping keeps the float small and precise: 359.75 plus a step of 0.5 becomes 0.25.
    angle_ = std::fmod(angle_ + degrees_per_second * world().time().delta_time, 360.0f);
    const float radians = angle_ * std::numbers::pi_v<float> / 180;
    const platform::Vec3 centre = bus_->transform().position();
    const platform::Vec3 eye =
        centre + platform::Vec3{std::sin(radians) * distance, height, std::cos(radians) * distance};
    transform().set_position_and_rotation(eye, platform::Quat::look_rotation(centre - eye));
}

}  // namespace world
