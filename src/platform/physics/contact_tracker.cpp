#include "platform/physics/contact_tracker.hpp"

#if !BUSGAME_PHYSICS_BRIDGE
#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet_convert.hpp"
#endif

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"

namespace platform::physics::detail {

namespace {

using ContactHook = void (Component::*)(const Contact&);

// The hook of each phase, for triggers and for solid contacts, and the bit of the types that
// override any of them.
struct HookSet {
    ContactHook phases[3];
    HookMask overridden;
};
constexpr HookSet kTriggerHooks{
    {&Component::on_trigger_enter, &Component::on_trigger_stay, &Component::on_trigger_exit},
    static_cast<HookMask>(Hook::trigger_contact)};
constexpr HookSet kCollisionHooks{
    {&Component::on_collision_enter, &Component::on_collision_stay, &Component::on_collision_exit},
    static_cast<HookMask>(Hook::collision_contact)};

// Whether some component of `o` may take hooks of this kind: objects made only of colliders,
// rigid bodies and the like are passed over without describing the contact to them.
bool listens(const Object* o, HookMask overridden) {
    return o && (o->component_hooks() & overridden) && o->active_in_hierarchy() && !o->destroying();
}

// Calls `hook` on the enabled components of `o` that have such hooks, while `o` stays alive and
// active. Components of types without them (colliders, rigid bodies) are passed over.
void call_on(Object& o, ContactHook hook, HookMask overridden, const Contact& contact) {
    Ref<Object> alive;
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!(c.hooks() & overridden) || !c.active_and_enabled()) continue;
        if (!alive) alive.reset(&o);
        (c.*hook)(contact);
        if (!alive.get() || !o.active_in_hierarchy()) return;
    }
}

// Room for a busy street's contacts from the start; the lists only grow past it, never shrink.
constexpr std::size_t kReserved = 256;

}  // namespace

ContactTracker::ContactTracker() {
    previous_.reserve(kReserved);
    current_.reserve(kReserved);
    previous_order_.reserve(kReserved);
    current_order_.reserve(kReserved);
    events_.reserve(kReserved);
}

#if !BUSGAME_PHYSICS_BRIDGE
void ContactTracker::collect(BulletWorld& world) {
    btDispatcher& dispatcher = world.dispatcher();
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        Body* b0 = Body::of(manifold.getBody0());
        Body* b1 = Body::of(manifold.getBody1());
        if (!b0 || !b1) continue;
        const bool trigger = b0->trigger || b1->trigger;
        // Bullet keeps points a little apart from the surface too; a trigger counts only real overlap.
        int touching = 0;
        btScalar impulse = 0;
        btVector3 point_sum(0, 0, 0);
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& pt = manifold.getContactPoint(i);
            if (trigger && pt.getDistance() > 0) continue;
            ++touching;
            impulse += pt.getAppliedImpulse();
            point_sum += pt.getPositionWorldOnB();
        }
        if (touching == 0) continue;
        Pair& p = current_.emplace_back();
        p.trigger = trigger;
        p.impulse = impulse;
        p.point = to_vec3(point_sum / btScalar(touching));
        // A compound keeps a manifold per child pair; its points carry the child indices.
        const btManifoldPoint& first = manifold.getContactPoint(0);
        const int child0 = b0->compound ? first.m_index0 : -1;
        const int child1 = b1->compound ? first.m_index1 : -1;
        // Bullet's normal lies on body 1 and points towards body 0; side a has the lower serial.
        const Vec3 towards_0 = to_vec3(first.m_normalWorldOnB);
        const bool swapped = b0->serial > b1->serial;
        fill(p.a, swapped ? b1 : b0, swapped ? child1 : child0);
        fill(p.b, swapped ? b0 : b1, swapped ? child0 : child1);
        p.normal = swapped ? -towards_0 : towards_0;
        p.bodies = (std::uint64_t{p.a.body->serial} << 32) | p.b.body->serial;
        p.parts = (std::uint64_t{static_cast<std::uint32_t>(p.a.child + 1)} << 32) |
                  static_cast<std::uint32_t>(p.b.child + 1);
    }
    order_current();
}
#endif

void ContactTracker::order_current() {
    // Pairs are compared by their colliders; sorting their positions moves four bytes a pair.
    current_order_.resize(current_.size());
    for (std::size_t i = 0; i < current_.size(); ++i) current_order_[i] = static_cast<std::uint32_t>(i);
    std::sort(current_order_.begin(), current_order_.end(), [this](std::uint32_t x, std::uint32_t y) {
        return before(current_[x], current_[y]) || (same(current_[x], current_[y]) && x < y);
    });
    // Several manifolds may join the same two colliders (a mesh's triangles): merge them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_order_.size(); ++i) {
        Pair& p = current_[current_order_[i]];
        if (kept > 0 && same(current_[current_order_[kept - 1]], p)) {
            current_[current_order_[kept - 1]].impulse += p.impulse;
        } else {
            current_order_[kept++] = current_order_[i];
        }
    }
    current_order_.resize(kept);
}

void ContactTracker::fill(Side& side, Body* body, int child) {
    side.body = body;
    side.child = child;
    const Collider* c = body->collider_at(child);
    Object* part = c ? &c->object() : nullptr;
    if (part != body->object) side.part.reset(part);
}

void ContactTracker::deliver() {
    // Events point into both lists, which stay as they are until the next collect.
    events_.clear();
    const std::vector<std::uint32_t>& was = previous_order_;
    const std::vector<std::uint32_t>& is = current_order_;
    std::size_t i = 0, j = 0;
    while (i < was.size() || j < is.size()) {
        const Pair* old_pair = i < was.size() ? &previous_[was[i]] : nullptr;
        const Pair* new_pair = j < is.size() ? &current_[is[j]] : nullptr;
        if (!new_pair || (old_pair && before(*old_pair, *new_pair))) {
            events_.push_back({old_pair, Phase::exit});
            ++i;
        } else if (!old_pair || before(*new_pair, *old_pair)) {
            events_.push_back({new_pair, Phase::enter});
            ++j;
        } else {
            events_.push_back({new_pair, Phase::stay});
            ++i;
            ++j;
        }
    }
    std::swap(previous_, current_);
    std::swap(previous_order_, current_order_);
    for (const Event& e : events_) send(e);
}

void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
    previous_order_.clear();
    current_order_.clear();
    events_.clear();
}

namespace {

// What `self` learns about the other side: its part's object when it has one, else its body's.
void describe_other(const Body& other, Object* other_part, Contact& contact) {
    Object* o = other_part ? other_part : other.object_ref.get();
    contact.other = o;
    contact.other_tag = o ? std::string_view(o->tag()) : std::string_view(other.retired_tag);
    contact.other_layer = o ? o->layer() : other.layer;
    Object* body = other.object_ref.get();
    contact.other_body_tag = body ? std::string_view(body->tag()) : std::string_view(other.retired_tag);
}

}  // namespace

void ContactTracker::send(const Event& e) const {
    const Pair& p = *e.pair;
    const HookSet& hooks = p.trigger ? kTriggerHooks : kCollisionHooks;
    const ContactHook hook = hooks.phases[static_cast<int>(e.phase)];
    Contact contact;
    if (!p.trigger) {
        contact.point = p.point;
        contact.impulse = p.impulse;
    }
    const Vec3 towards_a = p.trigger ? Vec3{} : p.normal;
    const auto deliver_to = [&](const Side& self, const Side& other, const Vec3& normal) {
        contact.normal = normal;
        // The part's hooks may destroy the body's object or the other side: each is looked up,
        // and the other side described, afresh.
        const auto call = [&](Object* o) {
            if (!listens(o, hooks.overridden)) return;
            describe_other(*other.body, other.part.get(), contact);
            call_on(*o, hook, hooks.overridden, contact);
        };
        call(self.part.get());
        call(self.body->object_ref.get());
    };
    deliver_to(p.a, p.b, towards_a);
    deliver_to(p.b, p.a, -towards_a);
}

}  // namespace platform::physics::detail
