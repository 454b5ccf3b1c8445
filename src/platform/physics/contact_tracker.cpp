#include "platform/physics/contact_tracker.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_convert.hpp"

namespace platform::physics::detail {

namespace {

using Hook = void (Component::*)(const Contact&);

// The hook of each phase, for triggers and for solid contacts.
constexpr Hook kTriggerHooks[] = {&Component::on_trigger_enter, &Component::on_trigger_stay,
                                  &Component::on_trigger_exit};
constexpr Hook kCollisionHooks[] = {&Component::on_collision_enter, &Component::on_collision_stay,
                                    &Component::on_collision_exit};

// Calls `hook` on every enabled component of the body's object while it stays alive and active.
void call(const Body& self, const Body& other, Hook hook, Contact& contact) {
    Object* o = self.object_ref.get();
    if (!o || !o->active_in_hierarchy() || o->destroying()) return;
    Object* other_object = other.object_ref.get();
    contact.other = other_object;
    contact.other_tag =
        other_object ? std::string_view(other_object->tag()) : std::string_view(other.retired_tag);
    contact.other_layer = other.layer;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (c.active_and_enabled()) (c.*hook)(contact);
        if (!self.object_ref.get() || !o->active_in_hierarchy()) return;
    }
}

// Room for a busy street's contacts from the start; the lists only grow past it, never shrink.
constexpr std::size_t kReserved = 256;

}  // namespace

ContactTracker::ContactTracker() {
    previous_.reserve(kReserved);
    current_.reserve(kReserved);
    events_.reserve(kReserved);
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        Body* b0 = Body::of(manifold.getBody0());
        Body* b1 = Body::of(manifold.getBody1());
        if (!b0 || !b1) continue;
        Pair p;
        p.trigger = b0->trigger || b1->trigger;
        // Bullet keeps points a little apart from the surface too; a trigger counts only real overlap.
        int touching = 0;
        btVector3 point_sum(0, 0, 0);
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& pt = manifold.getContactPoint(i);
            if (p.trigger && pt.getDistance() > 0) continue;
            ++touching;
            p.impulse += pt.getAppliedImpulse();
            point_sum += pt.getPositionWorldOnB();
        }
        if (touching == 0) continue;
        p.point = to_vec3(point_sum / btScalar(touching));
        // Bullet's normal lies on body 1 and points towards body 0.
        Vec3 towards_0 = to_vec3(manifold.getContactPoint(0).m_normalWorldOnB);
        if (b0->serial > b1->serial) {
            std::swap(b0, b1);
            towards_0 = -towards_0;
        }
        p.a = b0;
        p.b = b1;
        p.normal = towards_0;
        p.key = (std::uint64_t{b0->serial} << 32) | b1->serial;
        current_.push_back(p);
    }

    // A compound pair has a manifold per child: merge them into one pair.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (kept > 0 && current_[kept - 1].key == current_[i].key) {
            current_[kept - 1].impulse += current_[i].impulse;
        } else {
            current_[kept++] = current_[i];
        }
    }
    current_.resize(kept);
}

void ContactTracker::deliver() {
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            events_.push_back({previous_[i++], Phase::exit});
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            events_.push_back({current_[j++], Phase::enter});
        } else {
            events_.push_back({current_[j++], Phase::stay});
            ++i;
        }
    }
    std::swap(previous_, current_);
    for (const Event& e : events_) send(e);
}

void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
}

void ContactTracker::send(const Event& e) const {
    const Pair& p = e.pair;
    const Hook hook = (p.trigger ? kTriggerHooks : kCollisionHooks)[static_cast<int>(e.phase)];
    Contact contact;
    if (!p.trigger) {
        contact.point = p.point;
        contact.impulse = p.impulse;
    }
    contact.normal = p.trigger ? Vec3{} : p.normal;
    call(*p.a, *p.b, hook, contact);
    contact.normal = -contact.normal;
    call(*p.b, *p.a, hook, contact);
}

}  // namespace platform::physics::detail
