#include "platform/core/transform.hpp"

#include "platform/core/object.hpp"
#include "platform/core/transform_watch.hpp"

namespace platform {

namespace {
Vec3 safe_inverse(const Vec3& s) {
    auto inv = [](float v) { return std::abs(v) > 1e-8f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::set_local_position(const Vec3& p) {
    local_position_ = p;
    mark_stale();
}

void Transform::set_local_rotation(const Quat& q) {
    local_rotation_ = q;
    mark_stale();
}

void Transform::set_local_scale(const Vec3& s) {
    if (s.x != local_scale_.x || s.y != local_scale_.y || s.z != local_scale_.z) ++scale_changes_;
    local_scale_ = s;
    mark_stale();
}

void Transform::mark_stale() const {
    if (stale_) return;  // descendants of a stale transform are already stale
    stale_ = true;
    ++changes_;
    file_watches();
    for (Object* child : owner_.children()) child->transform().mark_stale();
}

void Transform::file_watches() const {
    for (TransformWatch* w = watches_; w; w = w->next_) w->file();
}

void Transform::refresh() const {
    if (!stale_) return;
    if (Object* parent = owner_.parent()) {
        const Transform& p = parent->transform();
        p.refresh();
        world_rotation_ = (p.world_rotation_ * local_rotation_).normalized();
        world_scale_ = p.world_scale_.scaled(local_scale_);
        world_position_ =
            p.world_position_ + p.world_rotation_.rotate(local_position_.scaled(p.world_scale_));
    } else {
        world_position_ = local_position_;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    stale_ = false;
}

Vec3 Transform::position() const {
    refresh();
    return world_position_;
}

Quat Transform::rotation() const {
    refresh();
    return world_rotation_;
}

Vec3 Transform::lossy_scale() const {
    refresh();
    return world_scale_;
}

void Transform::set_position(const Vec3& world) {
    if (Object* parent = owner_.parent()) {
        set_local_position(parent->transform().inverse_transform_point(world));
    } else {
        set_local_position(world);
    }
}

void Transform::set_rotation(const Quat& world) {
    if (Object* parent = owner_.parent()) {
        set_local_rotation((parent->transform().rotation().conjugate() * world).normalized());
    } else {
        set_local_rotation(world);
    }
}

void Transform::set_position_and_rotation(const Vec3& p, const Quat& q) {
    set_rotation(q);
    set_position(p);
}

Vec3 Transform::transform_point(const Vec3& local) const {
    refresh();
    return world_position_ + world_rotation_.rotate(local.scaled(world_scale_));
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    refresh();
    return world_rotation_.conjugate().rotate(world - world_position_).scaled(safe_inverse(world_scale_));
}

}  // namespace platform
