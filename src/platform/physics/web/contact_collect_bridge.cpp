// ContactTracker's reading of a step's touching pairs in the browser build, from the contacts
// the bridge brought back. The browser's Bullet takes no pair filter of ours, so pairs that may
// not touch (one group, layers that do not collide) are left out here.
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/contact_tracker.hpp"

namespace platform::physics::detail {

void ContactTracker::collect(BulletWorld& world) {
    current_.clear();
    for (const web::BridgeContact& c : world.bridge().contacts()) {
        Body* b0 = world.body(c.body0);
        Body* b1 = world.body(c.body1);
        if (!b0 || !b1 || !world.filter().may_touch(*b0, *b1)) continue;
        Pair& p = current_.emplace_back();
        p.trigger = b0->trigger || b1->trigger;
        p.impulse = c.impulse;
        p.point = c.point;
        // The points carry no compound child index here: the child is the one they lie on.
        const int child0 = b0->child_near(c.local0);
        const int child1 = b1->child_near(c.local1);
        // Bullet's normal lies on body 1 and points towards body 0; side a has the lower serial.
        const bool swapped = b0->serial > b1->serial;
        fill(p.a, swapped ? b1 : b0, swapped ? child1 : child0);
        fill(p.b, swapped ? b0 : b1, swapped ? child0 : child1);
        p.normal = swapped ? -c.normal : c.normal;
        p.bodies = (std::uint64_t{p.a.body->serial} << 32) | p.b.body->serial;
        p.parts = (std::uint64_t{static_cast<std::uint32_t>(p.a.child + 1)} << 32) |
                  static_cast<std::uint32_t>(p.b.child + 1);
    }
    order_current();
}

}  // namespace platform::physics::detail
