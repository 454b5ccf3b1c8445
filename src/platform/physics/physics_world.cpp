/*
 * Keeps the engine's physics components and their Bullet bodies in step. Components only queue
 * themselves; flush() later turns the queues into bodies, in an order where each stage relies on
 * the one before it. A fixed step then carries placements from objects to bodies, lets Bullet move
 * them, writes dynamic bodies back and delivers contacts. The live lists, rigid_ and fixed_, own
 * the bodies, and a body's slot must equal its index there, since other lists hold raw pointers or
 * indices into them.
 */
#include "platform/physics/physics_world.hpp"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tree_walk.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/scene_query.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/physics/vehicle_rig.hpp"

namespace platform::physics {

using detail::Body;

// Relies on the declaration order in the header: layers_ and gravity_ come before bullet_, so both
// are ready when the Bullet world is made and given its gravity. Adopting the existing tree only
// queues components; their bodies are built by the first flush().
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      bullet_(std::make_unique<detail::BulletWorld>(layers_)),
      contacts_(std::make_unique<detail::ContactTracker>()) {
    bullet_->set_gravity(gravity_);
    world_.services().physics = this;
    for (Object* root : world_.roots()) adopt(*root);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive their bodies here: they forget this world and keep their fields.
    contacts_->clear();
    // Rigs go first, because each was built on the Bullet world and on a chassis body that still
    // exist at this point.
    for (VehicleController* v : vehicles_) {
        v->rig_.reset();
        v->physics_ = nullptr;
    }
    // A collider can be met twice here, once through its body and once through the pending list;
    // clearing the same fields again does no harm.
    auto forget = [](Collider& c) {
        c.physics_ = nullptr;
        c.body_ = nullptr;
        c.pending_ = false;
    };
    for (Live& l : rigid_) {
        for (Collider* c : l.body->members) forget(*c);
        l.body->rigid->physics_ = nullptr;
        l.body->rigid->body_ = nullptr;
    }
    for (Live& l : fixed_) {
        forget(*l.body->collider);
        l.body->watch.reset();  // before moved_, which the watches file on, goes
    }
    // Components still waiting for their first body appear in no live list, so the pending lists
    // are walked as well.
    for (Collider* c : pending_colliders_) forget(*c);
    for (RigidBody* rb : pending_rigid_) {
        rb->physics_ = nullptr;
        rb->pending_ = false;
    }
    // Another PhysicsWorld may have registered itself since, and its registration must stay.
    if (world_.services().physics == this) world_.services().physics = nullptr;
}

// The order in which components are met does not matter, since flush() builds rigid bodies before
// it places colliders. A component that already has a world is left alone by attach(), so nothing
// is queued twice.
void PhysicsWorld::adopt(Object& root) {
    walk_tree(root, [this](Object& o) {
        if (!o.active_in_hierarchy()) return false;
        for (const auto& owned : o.components()) {
            Component& c = *owned;
            if (!c.active_and_enabled()) continue;
            if (auto* rb = dynamic_cast<RigidBody*>(&c)) attach(*rb);
            if (auto* collider = dynamic_cast<Collider*>(&c)) attach(*collider);
            if (auto* vehicle = dynamic_cast<VehicleController*>(&c)) attach(*vehicle);
        }
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::fixed_step(World&, float dt) {
    // Has to come first: the steps below work on live bodies and bound rigs, and this is where
    // both are made.
    flush();
    follow_objects(dt);
    for (VehicleController* v : vehicles_) {
        // A vehicle without a rig has no usable RigidBody yet; bind_vehicles() tries it again at
        // the next flush.
        if (v->rig_) v->drive(dt);
    }
    bullet_->step(dt);
    write_back();
    for (VehicleController* v : vehicles_) {
        if (v->rig_) v->place_wheels();
    }
    contacts_->collect(*bullet_);
    // Bodies retired before this step report their exits now; those retired by the hooks
    // below wait for the next step.
    std::swap(retiring_, retired_);
    // retiring_ was emptied at the end of the previous step, so the swap left retired_ empty for
    // whatever the hooks disable. The bodies in retiring_ stay alive until delivery is over.
    contacts_->deliver();
    retiring_.clear();
}

namespace {

// How an object's placement changed since its body was last put in step with it.
enum class Move { none, moved, turned };

// Whether two rotations are equal as == has them (so -0 equals 0 and NaN nothing), in one
// vector compare where there is SSE: the step compares the rotation of every body that moved.
bool same_rotation(const Quat& a, const Quat& b) {
#if defined(__SSE__)
    // The load below reads four consecutive floats starting at x, so Quat may hold nothing else.
    static_assert(sizeof(Quat) == 4 * sizeof(float));
    // Each equal lane sets one bit: four equal lanes give 0xf, while a difference in the third
    // alone gives 0xb. The unaligned load is used so that Quat needs no 16-byte alignment.
    return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(&a.x), _mm_loadu_ps(&b.x))) == 0xf;
#else
    return a == b;
#endif
}

// Takes the object's placement if it is no longer where its body was last put in step with it.
// An object whose transform has not changed since is skipped without reading its placement;
// reading it also lets the transform count its next change.
template <class Live>
Move take_move(Live& l) {
    const Transform& t = l.object->transform();
    if (t.changes() == l.seen_changes) return Move::none;
    l.seen_changes = t.changes();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const bool turned = !same_rotation(rotation, l.rotation);
    // The change count also rises when an object is moved and put back, so the values decide. A
    // change of both position and rotation returns turned, so moved means that the rotation is the
    // same.
    if (!turned && position == l.position) return Move::none;
    l.position = position;
    l.rotation = rotation;
    return turned ? Move::turned : Move::moved;
}

}  // namespace

// Records placement and change count together, so that take_move() returns none until the
// transform changes again.
void PhysicsWorld::track(Live& live) {
    const Transform& t = live.object->transform();
    live.position = t.position();
    live.rotation = t.rotation();
    live.seen_changes = t.changes();
}

// Checks each rigid body on every step, kinematic and dynamic alike. Since write_back() records
// what it wrote, a dynamic body shows up as moved here only if something else changed its
// transform.
void PhysicsWorld::follow_objects(float dt) {
    for (Live& l : rigid_) {
        const Move move = take_move(l);
        if (move != Move::none) {
            l.body->place_rigid(l.position, l.rotation, move == Move::turned, dt);
        } else {
            l.body->release_hold();  // not moved: Bullet's sleep check counts its time from now
        }
        // Checked apart from the move, as a layer can change on an object that stands still. Pairs
        // are filtered when they form, so the body has to be put in again to be filtered by its
        // new layer.
        if (l.object->layer() != l.layer) {
            l.layer = l.body->layer = l.object->layer();
            l.body->readd();
        }
    }
    follow_moved_colliders();
}

// Ends the wakes of the previous step before starting new ones. A static collider that moves on
// two steps running is put back and woken again; one that moved only once is at rest from the
// second step on.
void PhysicsWorld::follow_moved_colliders() {
    for (Body* b : woken_) {
        b->set_static_awake(false);
        fixed_[b->slot].awake = false;
    }
    woken_.clear();
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        // The cast holds because only the BodyWatch objects made in place() are given moved_ to
        // file on.
        Body& b = static_cast<detail::BodyWatch*>(moved_[i])->body;
        b.watch->clear();
        Live& l = fixed_[b.slot];
        if (take_move(l) != Move::none) {
            b.place_standalone(l.position, l.rotation);
            b.refresh_bounds();
            // A static shape is awake for the step after a move, so that it meets sleeping bodies too.
            if (!b.moves) {
                b.set_static_awake(true);
                l.awake = true;
                woken_.push_back(&b);
            }
        }
        if (l.object->layer() != l.layer) {
            l.layer = b.layer = l.object->layer();
            b.readd();
        }
    }
    moved_.clear();
}

void PhysicsWorld::write_back() {
    // Only dynamic bodies are moved by Bullet; they are listed once after each change of the
    // rigid bodies, in the order of rigid_ (a dynamic body's parent is written before it).
    if (dynamic_slots_stale_) {
        dynamic_slots_.clear();
        for (std::size_t i = 0; i < rigid_.size(); ++i) {
            if (rigid_[i].body->dynamic) dynamic_slots_.push_back(static_cast<std::uint32_t>(i));
        }
        dynamic_slots_stale_ = false;
    }
    // Slots are plain indices into rigid_. They stay valid because make_body() and retire() both
    // mark the list stale whenever rigid_ changes.
    for (const std::uint32_t slot : dynamic_slots_) {
        Live& l = rigid_[slot];
        Body& b = *l.body;
        // Bullet does not move a sleeping body, so its object's transform is left untouched and
        // its change count stays put.
        if (!b.awake()) continue;
        l.object->transform().set_position_and_rotation(b.position(), b.rotation());
        // Kept as the object reports it, so that only a script's move counts as a move.
        track(l);
    }
}

// ---------------------------------------------------------------------------------------------
// Structure

void PhysicsWorld::flush() {
    // unbound_vehicles_ counts as work too, so a vehicle that found no RigidBody is tried again on
    // each flush.
    if (pending_rigid_.empty() && pending_colliders_.empty() && reshape_.empty() && !unbound_vehicles_)
        return;
    // Rigid bodies first, so that their colliders find them; building one queues its colliders.
    for (std::size_t i = 0; i < pending_rigid_.size(); ++i) build(*pending_rigid_[i]);
    pending_rigid_.clear();
    for (std::size_t i = 0; i < pending_colliders_.size(); ++i) {
        Collider& c = *pending_colliders_[i];
        // Cleared before placing, so that a later change to the collider can queue it again.
        c.pending_ = false;
        place(c);
    }
    pending_colliders_.clear();
    // Comes after all colliders are placed, so that a body is shaped once however many joined. A
    // new rigid body with three colliders is marked by build() and three times by place(), yet
    // sits in reshape_ once.
    for (std::size_t i = 0; i < reshape_.size(); ++i) reshape_now(*reshape_[i]);
    reshape_.clear();
    bind_vehicles();
}

// The returned reference outlasts growth of the list, because the Body is on the heap and only its
// Live entry moves. Serials start at 1, which keeps them apart from the 0 that place() passes for
// a collider without a carrier.
Body& PhysicsWorld::make_body(Object& o, LiveList& list) {
    if (&list == &rigid_) dynamic_slots_stale_ = true;
    Live& l = list.emplace_back();
    l.body = std::make_unique<Body>(next_serial_++, o);
    l.object = &o;
    l.layer = o.layer();
    l.body->slot = list.size() - 1;
    return *l.body;
}

// Takes a body out of the live lists but keeps it in retired_, so that its exits can still be
// reported at the next step. Rigs on it, and raw pointers to it in reshape_ and woken_, are
// dropped first.
void PhysicsWorld::retire(Body& b) {
    if (b.rigid) drop_rigs_on(b);
    LiveList& list = b.rigid ? rigid_ : fixed_;
    if (b.rigid) dynamic_slots_stale_ = true;
    std::erase(reshape_, &b);
    b.reshape_queued = false;
    b.retire();
    const std::size_t slot = b.slot;
    if (list[slot].awake) std::erase(woken_, &b);
    retired_.push_back(std::move(list[slot].body));
    // The last entry fills the gap, so removal shifts nothing else. With five bodies, retiring
    // slot 1 moves the body of slot 4 there and sets its slot to 1; without that its index would
    // point past the end.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot].body->slot = slot;
    }
    list.pop_back();
}

// Only queues; the body is made in build(). A component that already belongs to a world is
// ignored.
void PhysicsWorld::attach(RigidBody& rb) {
    if (rb.physics_) return;
    rb.physics_ = this;
    rb.pending_ = true;
    pending_rigid_.push_back(&rb);
}

void PhysicsWorld::detach(RigidBody& rb) {
    if (rb.physics_ != this) return;
    if (rb.pending_) std::erase(pending_rigid_, &rb);
    if (Body* b = rb.body_) {
        // Its colliders find their place again: in a rigid body further up, or standing alone.
        for (Collider* c : b->members) {
            c->body_ = nullptr;
            queue(*c);
        }
        // Triggers carried by this rigid body have bodies of their own and are not among its
        // members, so they are looked up by their carrier.
        for (Live& l : fixed_) {
            if (l.body->carrier == &rb) queue(*l.body->collider);
        }
        retire(*b);
    }
    rb.physics_ = nullptr;
    rb.body_ = nullptr;
    rb.pending_ = false;
}

void PhysicsWorld::attach(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    queue(c);
}

// Undoes both stages a collider can be in, waiting in the queue and having a body; a reshaped
// collider can be in both at once.
void PhysicsWorld::detach(Collider& c) {
    if (c.physics_ != this) return;
    if (c.pending_) std::erase(pending_colliders_, &c);
    leave(c);
    c.physics_ = nullptr;
    c.pending_ = false;
}

void PhysicsWorld::reshape(Collider& c) {
    if (c.physics_ == this) queue(c);
}

// The pending flag keeps the list free of duplicates, however often a collider changes before the
// next flush.
void PhysicsWorld::queue(Collider& c) {
    if (c.pending_) return;
    c.pending_ = true;
    pending_colliders_.push_back(&c);
}

// A standalone collider is its body's only content, so the body goes with it. A member leaves the
// rigid body alive, which then needs a new shape.
void PhysicsWorld::leave(Collider& c) {
    Body* b = c.body_;
    if (!b) return;
    c.body_ = nullptr;
    if (b->collider == &c) {
        retire(*b);
    } else {
        std::erase(b->members, &c);
        mark_reshape(*b);
    }
}

// Finds the nearest rigid body, starting at the collider's own object. One that is disabled or not
// built yet has no body_ and is passed over, so the search goes on further up.
RigidBody* PhysicsWorld::carrier_of(const Collider& c) const {
    for (const Object* o = &c.object(); o; o = o->parent()) {
        RigidBody* rb = o->get_component<RigidBody>();
        if (rb && rb->physics_ == this && rb->body_) return rb;
    }
    return nullptr;
}

// Decides where a collider belongs and does the least that gets it there. A non-trigger below a
// rigid body becomes a member of that body; a trigger, or a collider with no carrier, gets a body
// of its own. If it is already in the right place, the existing body is reshaped or rebuilt;
// otherwise the collider leaves its old body first.
void PhysicsWorld::place(Collider& c) {
    RigidBody* carrier = carrier_of(c);
    const bool member = carrier && !c.is_trigger();
    Body* b = c.body_;
    if (member && b == carrier->body_) {
        mark_reshape(*b);
        return;
    }
    if (!member && b && b->collider == &c && b->carrier == carrier) {
        b->build_standalone(c, carrier, b->group);
        b->add_to(*bullet_);
        track(fixed_[b->slot]);
        return;
    }
    leave(c);
    if (member) {
        Body& owner = *carrier->body_;
        owner.members.push_back(&c);
        c.body_ = &owner;
        mark_reshape(owner);
        return;
    }
    Body& s = make_body(c.object(), fixed_);
    s.watch = std::make_unique<detail::BodyWatch>(moved_, s);
    s.watch->attach(c.object());
    // A carried collider takes the serial of its carrier's body as its group: under a body with
    // serial 7 it gets group 7. RayProbe can be told to skip one such group.
    s.build_standalone(c, carrier, carrier ? carrier->body_->serial : 0);
    s.add_to(*bullet_);
    track(fixed_[s.slot]);
    c.body_ = &s;
}

void PhysicsWorld::build(RigidBody& rb) {
    rb.pending_ = false;
    Body& b = make_body(rb.object(), rigid_);
    b.build_rigid(rb);
    track(rigid_[b.slot]);
    // Must be set before the colliders are placed, since carrier_of() accepts only rigid bodies
    // that have a body.
    rb.body_ = &b;
    // The colliders below it, down to other rigid bodies, now belong to it.
    scratch_.clear();
    rb.object().get_components_in_children(scratch_);
    for (Collider* c : scratch_) {
        if (c->physics_ == this) queue(*c);
    }
    // Marked even when no collider was found, because reshape_now() is what puts the new body into
    // Bullet.
    mark_reshape(b);
}

void PhysicsWorld::mark_reshape(Body& b) {
    if (b.reshape_queued) return;
    b.reshape_queued = true;
    reshape_.push_back(&b);
}

// Reached only by rigid bodies; standalone ones are rebuilt in place(). The body is out of the
// world while its shape changes, as Bullet keeps bounds and pairs made from the old shape.
void PhysicsWorld::reshape_now(Body& b) {
    b.reshape_queued = false;
    b.remove_from_world();
    b.shape_rigid();
    b.rigid->apply_settings();
    b.add_to(*bullet_);
}

void PhysicsWorld::attach(VehicleController& v) {
    if (v.physics_) return;
    v.physics_ = this;
    vehicles_.push_back(&v);
    unbound_vehicles_ = true;
}

void PhysicsWorld::detach(VehicleController& v) {
    if (v.physics_ != this) return;
    v.rig_.reset();
    std::erase(vehicles_, &v);
    v.physics_ = nullptr;
}

// Called before a chassis body retires, so that no rig refers to it afterwards. The flag makes the
// next flush look for a new chassis.
void PhysicsWorld::drop_rigs_on(const Body& b) {
    for (VehicleController* v : vehicles_) {
        if (v->rig_ && &v->rig_->chassis() == &b) {
            v->rig_.reset();
            unbound_vehicles_ = true;
        }
    }
}

void PhysicsWorld::bind_vehicles() {
    if (!unbound_vehicles_) return;
    // Cleared up front and set again by each vehicle that still finds no body, so it ends up false
    // only when all are bound.
    unbound_vehicles_ = false;
    for (VehicleController* v : vehicles_) {
        if (v->rig_) continue;
        // Looks on the vehicle's own object only; a RigidBody on a parent does not count.
        RigidBody* rb = v->object().get_component<RigidBody>();
        if (rb && rb->physics_ == this && rb->body_) {
            rb->body_->release_hold();  // the rig keeps its chassis awake itself
            v->rig_ = std::make_unique<detail::VehicleRig>(*bullet_, *rb->body_, v->wheels_, layers_);
            continue;
        }
        unbound_vehicles_ = true;
        // Binding is retried on every flush, so the flag limits the message to one per vehicle.
        if (!v->warned_) {
            log::warning("{}: a VehicleController needs an enabled RigidBody on its object",
                         v->object().path());
            v->warned_ = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Settings and queries

void PhysicsWorld::set_gravity(const Vec3& g) {
    gravity_ = g;
    bullet_->set_gravity(g);
    // Covers the bodies that exist now; those still pending get their settings in reshape_now().
    for (Live& l : rigid_) l.body->rigid->apply_settings();
}

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    layers_.set(a, b, collide);
    // Pairs are filtered when they form: put every body in again.
    for (Live& l : rigid_) l.body->readd();
    for (Live& l : fixed_) l.body->readd();
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit,
                           LayerMask mask, bool hit_triggers) {
    // Lets the query see components enabled or reshaped since the last step. It does not run
    // follow_objects(), so the existing body of an object that a script just moved is brought
    // along only at the next fixed step.
    flush();
    return detail::SceneQuery(*bullet_, mask, hit_triggers).raycast(origin, direction, max_distance, hit);
}

bool PhysicsWorld::sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                               RaycastHit& hit, QueryBodies bodies, LayerMask mask) {
    flush();
    return detail::SceneQuery(*bullet_, mask, false)
        .sphere_cast(origin, radius, direction, max_distance, hit, bodies == QueryBodies::statics);
}

void PhysicsWorld::overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                  LayerMask mask, bool hit_triggers) {
    flush();
    // A radius of zero or less is raised to a millimetre, so there is still a sphere to test with.
    detail::SceneQuery(*bullet_, mask, hit_triggers).overlap_sphere(center, std::max(radius, 0.001f), out);
}

void PhysicsWorld::overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                               std::vector<Collider*>& out, LayerMask mask, bool hit_triggers) {
    flush();
    detail::SceneQuery(*bullet_, mask, hit_triggers).overlap_box(center, half_extents, rotation, out);
}

// Does not flush, so components still waiting are not counted. A listed body may be outside
// Bullet, such as a rigid body between build() and reshape_now(), hence the check of its world.
std::size_t PhysicsWorld::body_count() const {
    auto in_world = [](const Live& l) { return l.body->world != nullptr; };
    return static_cast<std::size_t>(std::count_if(rigid_.begin(), rigid_.end(), in_world) +
                                    std::count_if(fixed_.begin(), fixed_.end(), in_world));
}

std::size_t PhysicsWorld::touching_pairs() const {
    return contacts_->touching_pairs();
}

std::size_t PhysicsWorld::candidate_pairs() const {
    return bullet_->candidate_pairs();
}

std::size_t PhysicsWorld::awake_bodies() const {
    return bullet_->awake_bodies();
}

}  // namespace platform::physics
