// The parts of Body that do not depend on which Bullet the build uses (Debian's library on the
// desktop, ammo behind the bridge in the browser).
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"

namespace platform::physics::detail {

void Body::readd() {
    if (!world) return;
    BulletWorld& w = *world;
    remove_from_world();
    add_to(w);
}

void Body::forget_scene() {
    watch.reset();
    if (Object* o = object_ref.get()) retired_tag = o->tag();
    members.clear();
    children.clear();
    object = nullptr;
    rigid = nullptr;
    carrier = nullptr;
    collider = nullptr;
    has_shape = false;
    retired = true;
}

}  // namespace platform::physics::detail
