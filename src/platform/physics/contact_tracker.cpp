#include "platform/physics/contact_tracker.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"

namespace platform::physics::detail {

namespace {

using Hook = void (Component::*)(const Contact&);

// The hook of each phase, for triggers and for solid contacts.
constexpr Hook kTriggerHooks[] = {&Component::on_trigger_enter, &Component::on_trigger_stay,
                                  &Component::on_trigger_exit};
constexpr Hook kCollisionHooks[] = {&Component::on_collision_enter, &Component::on_collision_stay,
                                    &Component::on_collision_exit};

// Calls `hook` on the enabled components of `o` while it stays alive and active.
void call_on(Object* o, Hook hook, const Contact& contact) {
    if (!o || !o->active_in_hierarchy() || o->destroying()) return;
    const Ref<Object> alive(o);
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (c.active_and_enabled()) (c.*hook)(contact);
        if (!alive.get() || !o->active_in_hierarchy()) return;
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
        // A compound keeps a manifold per child pair; its points carry the child indices.
        const btManifoldPoint& first = manifold.getContactPoint(0);
        Side s0{b0, {}, b0->compound ? first.m_index0 : -1};
        Side s1{b1, {}, b1->compound ? first.m_index1 : -1};
        // Bullet's normal lies on body 1 and points towards body 0.
        Vec3 towards_0 = to_vec3(first.m_normalWorldOnB);
        if (b0->serial > b1->serial) {
            std::swap(s0, s1);
            towards_0 = -towards_0;
        }
        for (Side* s : {&s0, &s1}) {
            const Collider* c = s->body->collider_at(s->child);
            Object* part = c ? &c->object() : nullptr;
            if (part != s->body->object) s->part.reset(part);
        }
        p.bodies = (std::uint64_t{s0.body->serial} << 32) | s1.body->serial;
        p.parts = (std::uint64_t{static_cast<std::uint32_t>(s0.child + 1)} << 32) |
                  static_cast<std::uint32_t>(s1.child + 1);
        p.a = std::move(s0);
        p.b = std::move(s1);
        p.normal = towards_0;
        current_.push_back(std::move(p));
    }

    // Several manifolds may join the same two colliders (a mesh's triangles): merge them.
    std::sort(current_.begin(), current_.end(), before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (kept > 0 && same(current_[kept - 1], current_[i])) {
            current_[kept - 1].impulse += current_[i].impulse;
        } else {
            if (kept != i) current_[kept] = std::move(current_[i]);
            ++kept;
        }
    }
    current_.resize(kept);
}

void ContactTracker::deliver() {
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
            events_.push_back({previous_[i++], Phase::exit});
        } else if (i == previous_.size() || before(current_[j], previous_[i])) {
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

namespace {

// What `self` learns about the other side: its part's object when it has one, else its body's.
void describe_other(const Body& other, Object* other_part, Contact& contact) {
    Object* o = other_part ? other_part : other.object_ref.get();
    contact.other = o;
    contact.other_tag = o ? std::string_view(o->tag()) : std::string_view(other.retired_tag);
    contact.other_layer = o ? o->layer() : other.layer;
}

}  // namespace

void ContactTracker::send(const Event& e) const {
    const Pair& p = e.pair;
    const Hook hook = (p.trigger ? kTriggerHooks : kCollisionHooks)[static_cast<int>(e.phase)];
    Contact contact;
    if (!p.trigger) {
        contact.point = p.point;
        contact.impulse = p.impulse;
    }
    const Vec3 towards_a = p.trigger ? Vec3{} : p.normal;
    const auto deliver_to = [&](const Side& self, const Side& other, const Vec3& normal) {
        contact.normal = normal;
        // The hooks of the part may have destroyed the other side: describe it afresh each time.
        if (Object* part = self.part.get()) {
            describe_other(*other.body, other.part.get(), contact);
            call_on(part, hook, contact);
        }
        describe_other(*other.body, other.part.get(), contact);
        call_on(self.body->object_ref.get(), hook, contact);
    };
    deliver_to(p.a, p.b, towards_a);
    deliver_to(p.b, p.a, -towards_a);
}

}  // namespace platform::physics::detail
