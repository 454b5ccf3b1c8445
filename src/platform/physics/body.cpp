/*
 * Builds the Bullet object behind a body and moves it in and out of the simulation. A standalone
 * collider gets its object, shape and placement in one call; a rigid body starts with an empty
 * shape, which shape_rigid replaces with one made from its members. add_to records the world it
 * joined and remove_from_world works from that record, so repeating either does nothing. Bullet
 * holds raw pointers to objects and shapes, so rebuilding and retiring leave the world first, then
 * drop the object, then its shapes.
 */
#include "platform/physics/body.hpp"

#include <cmath>

#include "platform/core/object.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/pair_filter.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform::physics::detail {

namespace {

bool is_identity(const Vec3& p, const Quat& q) {
    // q and -q are the same rotation, so a w near -1 counts as no turn too.
    return p.length() < 1e-5f && std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

void set_material(btCollisionObject& o, const PhysicsMaterial& m) {
    o.setFriction(m.friction);
    o.setRestitution(m.bounciness);
}

}  // namespace

Body::Body(std::uint32_t serial_number, Object& owner)
    : object(&owner), serial(serial_number), group(serial_number), layer(owner.layer()), object_ref(&owner) {}

Body::~Body() {
    remove_from_world();
}

void Body::build_standalone(Collider& c, RigidBody* carried_by, std::uint32_t carrier_group) {
    // Building again (the collider changed) starts from nothing but keeps the serial, and with
    // it the contacts the body is in.
    remove_from_world();
    bt.reset();
    shapes.clear();
    has_shape = false;
    collider = &c;
    carrier = carried_by;
    group = carried_by ? carrier_group : serial;
    trigger = c.is_trigger();
    moves = carried_by != nullptr;
    auto o = std::make_unique<btCollisionObject>();
    o->setUserPointer(this);
    // Triangle meshes may stay concave here. When no shape comes back, has_shape stays false and
    // add_to leaves the body out of the world.
    if (auto built = BuiltShape::build(c.shape(), c.transform().lossy_scale(), true, c.object().path())) {
        o->setCollisionShape(&built->shape());
        shapes.push_back(std::move(built));
        has_shape = true;
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    set_material(*o, c.material());
    // Static shapes sleep: Bullet then skips their bounds each step until their object moves.
    // Carried triggers stay awake so that they meet static shapes too.
    o->forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bt = std::move(o);
    place_standalone(c.transform().position(), c.transform().rotation());
}

void Body::build_rigid(RigidBody& rb) {
    rigid = &rb;
    carrier = &rb;
    group = serial;
    moves = true;
    empty_shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, empty_shape.get(), btVector3(1, 1, 1));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    sleeping_speed = body->getLinearSleepingThreshold();
    bt = std::move(body);
    place_rigid(rb.transform().position(), rb.transform().rotation());
    // On a new body `dynamic` is still false, so place_rigid does not touch the interpolation
    // transform. Left at the origin, it would make a kinematic body's first step look like a long,
    // fast move.
    bt->setInterpolationWorldTransform(bt->getWorldTransform());
}

void Body::shape_rigid() {
    shapes.clear();
    children.clear();
    compound = false;
    compound_shape = std::make_unique<btCompoundShape>();
    const Transform& t = object->transform();
    const Vec3 origin = t.position();
    const Quat inverse = t.rotation().conjugate();
    bool single_at_origin = false;
    for (Collider* c : members) {
        const Transform& ct = c->transform();
        auto built = BuiltShape::build(c->shape(), ct.lossy_scale(), false, c->object().path());
        if (!built) continue;
        // In the body's own frame: with an unturned body at (10, 0, 0) and a collider centre at
        // (12, 0, 0) in the world, this is (2, 0, 0).
        const Vec3 local_position = inverse.rotate(ct.transform_point(c->center()) - origin);
        const Quat local_rotation = (inverse * ct.rotation()).normalized();
        // Can be true only for the first child, and a second child sets it back to false.
        single_at_origin = children.empty() && is_identity(local_position, local_rotation);
        compound_shape->addChildShape(to_bt(local_position, local_rotation), &built->shape());
        // Filled in step with the compound, skipping members that made no shape, because
        // collider_at looks up Bullet's child index here.
        children.push_back(c);
        shapes.push_back(std::move(built));
    }
    btCollisionShape* shape = empty_shape.get();
    if (children.size() == 1 && single_at_origin) {
        shape = &shapes.front()->shape();
        compound_shape.reset();
    } else if (!children.empty()) {
        shape = compound_shape.get();
        compound = true;
    }
    has_shape = !children.empty();
    bt->setCollisionShape(shape);
    // A Bullet object has one friction and one restitution, so the first child's material stands
    // for the whole body.
    set_material(*bt, children.empty() ? PhysicsMaterial{} : children.front()->material());
}

void Body::add_to(BulletWorld& bullet) {
    if (world || !bt) return;
    btDiscreteDynamicsWorld& w = bullet.dynamics();
    const int group = PairFilter::group_of(*this);
    const int mask = PairFilter::kinds_met_by(*this);
    btRigidBody* r = rigid_body();
    // A rigid body goes in even without colliders, since its empty shape lets it move; a
    // standalone body without a shape has nothing to add.
    if (!r && !has_shape) return;
    bullet.entering(*this);
    if (r) {
        w.addRigidBody(r, group, mask);
    } else {
        w.addCollisionObject(bt.get(), group, mask);
    }
    world = &bullet;
}

void Body::remove_from_world() {
    if (!world) return;
    if (btRigidBody* r = rigid_body()) {
        world->dynamics().removeRigidBody(r);
    } else {
        world->dynamics().removeCollisionObject(bt.get());
    }
    world->left(*this);
    world = nullptr;
}

void Body::retire() {
    // Must come before forget_scene, which clears `rigid`: rigid_body() would then return null and
    // the removal would take the wrong branch.
    remove_from_world();
    forget_scene();
    bt.reset();
    shapes.clear();
    compound_shape.reset();
    empty_shape.reset();
}

void Body::place_standalone(const Vec3& position, const Quat& rotation) {
    // The centre offset is scaled, then turned: a centre of (0, 1, 0) at scale 2 lies 2 above the
    // object when it is unturned.
    const Vec3 center = rotation.rotate(collider->center().scaled(object->transform().lossy_scale()));
    bt->setWorldTransform(to_bt(position + center, rotation));
}

}  // namespace platform::physics::detail
