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
#include "platform/physics/contact_pair_fill.hpp"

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

// Calls `hook` on the enabled components of the object `target` points at that have such hooks,
// while it stays alive and active. Components of types without them (colliders, rigid bodies)
// are passed over. `target` is a Ref the physics world keeps for the whole delivery.
inline void call_on(const Ref<Object>& target, ContactHook hook, HookMask overridden,
                    const Contact& contact) {
    Object& o = *target.get();
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!(c.hooks() & overridden) || !c.active_and_enabled()) continue;
        (c.*hook)(contact);
        if (!target.get() || !o.active_in_hierarchy()) return;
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
}

#if !BUSGAME_PHYSICS_BRIDGE
void ContactTracker::collect(BulletWorld& world) {
    btDispatcher& dispatcher = world.dispatcher();
    current_count_ = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        Body* b0 = Body::of(manifold.getBody0());
        Body* b1 = Body::of(manifold.getBody1());
        if (!b0 || !b1) continue;
        const bool trigger = b0->trigger || b1->trigger;
        const bool swapped = b0->serial > b1->serial;  // side a has the lower serial
        Pair* p = nullptr;
        if (trigger) {
            // Bullet keeps points a little apart from the surface too; a trigger counts only
            // real overlap, and its contacts carry no point, normal nor impulse.
            int i = 0;
            while (i < points && manifold.getContactPoint(i).getDistance() > 0) ++i;
            if (i == points) continue;
            p = &next_pair();
            p->impulse = 0;
            p->point = {};
            p->normal = {};
        } else {
            btScalar impulse = 0;
            btVector3 point_sum(0, 0, 0);
            for (int i = 0; i < points; ++i) {
                const btManifoldPoint& pt = manifold.getContactPoint(i);
                impulse += pt.getAppliedImpulse();
                point_sum += pt.getPositionWorldOnB();
            }
            p = &next_pair();
            p->impulse = impulse;
            p->point = to_vec3(point_sum / btScalar(points));
            // Bullet's normal lies on body 1 and points towards body 0.
            const Vec3 towards_0 = to_vec3(manifold.getContactPoint(0).m_normalWorldOnB);
            p->normal = swapped ? -towards_0 : towards_0;
        }
        p->trigger = trigger;
        // A compound keeps a manifold per child pair; its points carry the child indices.
        const btManifoldPoint& first = manifold.getContactPoint(0);
        const int child0 = b0->compound ? first.m_index0 : -1;
        const int child1 = b1->compound ? first.m_index1 : -1;
        fill(p->a, swapped ? b1 : b0, swapped ? child1 : child0);
        fill(p->b, swapped ? b0 : b1, swapped ? child0 : child1);
        p->bodies = (std::uint64_t{p->a.body->serial} << 32) | p->b.body->serial;
        p->parts = (std::uint64_t{static_cast<std::uint32_t>(p->a.child + 1)} << 32) |
                   static_cast<std::uint32_t>(p->b.child + 1);
    }
    order_current();
}
#endif

bool ContactTracker::lists_last_pairs() const {
    if (current_count_ != previous_count_ || previous_order_.size() != previous_count_) return false;
    for (std::size_t i = 0; i < current_count_; ++i) {
        if (!same(current_[i], previous_[i])) return false;
    }
    return true;
}

void ContactTracker::order_current() {
    // While nothing enters or leaves, Bullet lists the same pairs alike step after step: they
    // keep the last step's order (unless two of them joined the same colliders last step).
    repeated_ = lists_last_pairs();
    if (repeated_) {
        current_order_.assign(previous_order_.begin(), previous_order_.end());
        return;
    }
    // Pairs are compared by their colliders; sorting their positions moves four bytes a pair.
    current_order_.resize(current_count_);
    for (std::size_t i = 0; i < current_count_; ++i) current_order_[i] = static_cast<std::uint32_t>(i);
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

void ContactTracker::deliver() {
    // This step's pairs become the last step's before any hook runs (touching_pairs counts them).
    // Hooks cannot reach these lists, so the walk along both steps calls them as it goes.
    std::swap(previous_, current_);
    std::swap(previous_count_, current_count_);
    std::swap(previous_order_, current_order_);
    const std::vector<Pair>& old_pairs = current_;
    const std::vector<Pair>& new_pairs = previous_;
    const std::vector<std::uint32_t>& was = current_order_;
    const std::vector<std::uint32_t>& is = previous_order_;
    if (repeated_) {
        // Every pair of the last step and only those: they all stay.
        for (std::uint32_t k : is) send(new_pairs[k], Phase::stay);
        return;
    }
    std::size_t i = 0, j = 0;
    while (i < was.size() && j < is.size()) {
        const Pair& old_pair = old_pairs[was[i]];
        const Pair& new_pair = new_pairs[is[j]];
        if (before(old_pair, new_pair)) {
            send(old_pair, Phase::exit);
            ++i;
        } else if (before(new_pair, old_pair)) {
            send(new_pair, Phase::enter);
            ++j;
        } else {
            send(new_pair, Phase::stay);
            ++i;
            ++j;
        }
    }
    for (; i < was.size(); ++i) send(old_pairs[was[i]], Phase::exit);
    for (; j < is.size(); ++j) send(new_pairs[is[j]], Phase::enter);
}

void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
    previous_count_ = 0;
    current_count_ = 0;
    repeated_ = false;
    previous_order_.clear();
    current_order_.clear();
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

void ContactTracker::send(const Pair& p, Phase phase) const {
    const HookSet& hooks = p.trigger ? kTriggerHooks : kCollisionHooks;
    const ContactHook hook = hooks.phases[static_cast<int>(phase)];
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
        const auto call = [&](const Ref<Object>& target) {
            if (!listens(target.get(), hooks.overridden)) return;
            describe_other(*other.body, other.part.get(), contact);
            call_on(target, hook, hooks.overridden, contact);
        };
        call(self.part);
        call(self.body->object_ref);
    };
    deliver_to(p.a, p.b, towards_a);
    deliver_to(p.b, p.a, -towards_a);
}

}  // namespace platform::physics::detail
