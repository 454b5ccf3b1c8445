#include "platform/render/follow_camera.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform::render {

namespace {
float closing(float rate, float dt) {
    return rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt);
}
}  // namespace

Vec3 FollowCamera::resting_position() const {
    const Transform& t = target_->transform();
    Vec3 heading = t.forward();
    heading.y = 0;
    heading = heading.length() > 1e-4f ? heading.normalized() : t.forward();
    return t.position() - heading * distance + Vec3{0, height, 0};
}

Vec3 FollowCamera::look_point() const {
    return target_->transform().position() + Vec3{0, look_height, 0};
}

void FollowCamera::set_target(Object* target) {
    target_.reset(target);
}

void FollowCamera::snap() {
    if (!target_) return;
    const Vec3 p = resting_position();
    transform().set_position_and_rotation(p, Quat::look_rotation(look_point() - p));
}

void FollowCamera::late_update() {
    if (!target_) return;
    const float dt = world().time().delta_time;
    Transform& t = transform();
    const Vec3 p = lerp(t.position(), resting_position(), closing(damping, dt));
    const Quat aim = Quat::look_rotation(look_point() - p);
    t.set_position_and_rotation(p, slerp(t.rotation(), aim, closing(rotation_damping, dt)));
}

}  // namespace platform::render
