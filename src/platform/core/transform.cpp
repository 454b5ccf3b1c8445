#include "platform/core/transform.hpp"

#include "platform/core/object.hpp"
#include "platform/core/transform_watch.hpp"

#include <vector>

namespace platform {

namespace {
Vec3 safe_inverse(const Vec3& s) {
    auto inv = [](float v) { return std::abs(v) > 1e-8f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::set_local_position(const Vec3& p) {
    local_position_ = p;
    if (fresh_lone_root()) {
        world_position_ = p;
        count_change();
    } else {
        mark_stale();
    }
}

void Transform::set_local_rotation(const Quat& q) {
    local_rotation_ = q;
    if (fresh_lone_root()) {
        world_rotation_ = q;
        count_change();
    } else {
        mark_stale();
    }
}

bool Transform::fresh_lone_root() const {
    return !stale_ && !owner_.parent() && owner_.children().empty();
}

void Transform::set_local_scale(const Vec3& s) {
    if (s.x != local_scale_.x || s.y != local_scale_.y || s.z != local_scale_.z) ++scale_changes_;
    local_scale_ = s;
    mark_stale();
}

void Transform::mark_tree_stale() const {
    if (!owner_.children().empty()) {
        mark_subtree_stale();
        return;
    }
    // Most moved objects have nothing below them to mark.
    stale_ = true;
    count_change();
}

void Transform::mark_subtree_stale() const {
    // Without recursion, however deep the tree; in the order a recursive walk takes (parents
    // first, children in order), so watches are filed in the same order. Filing a watch calls
    // no code that marks transforms, so one scratch stack per thread serves every call.
    thread_local std::vector<const Transform*> pending;
    const std::size_t bottom = pending.size();
    pending.push_back(this);
    while (pending.size() > bottom) {
        const Transform* t = pending.back();
        pending.pop_back();
        if (t->stale_) continue;
        t->stale_ = true;
        ++t->changes_;
        t->file_watches();
        const auto& children = t->owner_.children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) pending.push_back(&(*c)->transform());
    }
}

void Transform::file_watches() const {
    for (TransformWatch* w = watches_; w; w = w->next_) w->file();
}

void Transform::count_change() const {
    ++changes_;
    if (watches_) file_watches();
}

void Transform::refresh_stale() const {
    const Object* parent = owner_.parent();
    if (parent && parent->transform().stale_) parent->transform().refresh_stale_chain();
    refresh_from_parent();
}

void Transform::refresh_stale_chain() const {
    // The stale ancestors are brought up to date from the top down, without recursion: a stale
    // transform's parent is up to date when its turn comes.
    thread_local std::vector<const Transform*> stale_chain;
    const std::size_t bottom = stale_chain.size();
    for (const Transform* t = this; t->stale_;) {
        stale_chain.push_back(t);
        const Object* up = t->owner_.parent();
        if (!up) break;
        t = &up->transform();
    }
    while (stale_chain.size() > bottom) {
        const Transform* t = stale_chain.back();
        stale_chain.pop_back();
        t->refresh_from_parent();
    }
}

void Transform::refresh_from_parent() const {
    if (Object* parent = owner_.parent()) {
        const Transform& p = parent->transform();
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

void Transform::set_position(const Vec3& world) {
    if (Object* parent = owner_.parent()) {
        set_local_position(parent->transform().inverse_transform_point(world));
        return;
    }
    // set_local_position's work in place: moving a root is the common per-frame case.
    local_position_ = world;
    if (fresh_lone_root()) {
        world_position_ = world;
        count_change();
    } else {
        mark_stale();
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
