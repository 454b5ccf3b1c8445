// Body in the browser build: its Bullet body lives in ammo (ammo_bridge.js), made when the body
// is built and freed when it retires; what the physics world reads of it is mirrored here.
#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/pair_filter.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/shape_dimensions.hpp"

namespace platform::physics::detail {

namespace {

// A quaternion and its negative are the same rotation, so w counts as identity near -1 as well as
// near 1.
bool is_identity(const Vec3& p, const Quat& q) {
    return p.length() < 1e-5f && std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

// Position first, then the quaternion with w last: the seven floats each placement call across the
// bridge takes.
void placement_of(const Vec3& p, const Quat& q, float (&out)[7]) {
    const float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    std::copy(std::begin(values), std::end(values), std::begin(out));
}

// What the four numbers mean depends on the kind: half extents and margin for a box, the radius
// for a sphere, and radius, cylinder length, an unused slot and the axis index for a capsule.
int primitive(web::PrimitiveKind kind, float a, float b = 0, float c = 0, float d = 0) {
    return web::bg_phys_shape_primitive(static_cast<int>(kind), a, b, c, d);
}

// The shape of one collider at this scale in the browser's Bullet, with the half extents of its
// bounds; 0 (with the reason logged) when the description makes none. Without `concave_ok` a
// triangle mesh becomes its convex hull.
int make_shape(const ShapeSpec& shape, const Vec3& scale, bool concave_ok, std::string_view owner,
               Vec3& bounds) {
    const Vec3 s = absolute(scale);
    switch (shape.kind) {
        case ShapeKind::box: {
            const BoxDimensions d = box_dimensions(shape, scale);
            bounds = d.half;
            return primitive(web::PrimitiveKind::box, bounds.x, bounds.y, bounds.z, d.margin);
        }
        case ShapeKind::sphere: {
            const float r = sphere_radius(shape, scale);
            bounds = {r, r, r};
            return primitive(web::PrimitiveKind::sphere, r);
        }
        case ShapeKind::capsule: {
            const CapsuleDimensions d = capsule_dimensions(shape, scale);
            // The long axis gets the cylinder's half length on top of the cap: radius 0.5 and
            // cylinder 1 along Y give half extents of 0.5, 1.0 and 0.5.
            bounds = {d.radius, d.radius, d.radius};
            (d.axis == 0 ? bounds.x : d.axis == 1 ? bounds.y : bounds.z) = d.radius + d.cylinder * 0.5f;
            return primitive(web::PrimitiveKind::capsule, d.radius, d.cylinder, 0,
                             static_cast<float>(d.axis));
        }
        case ShapeKind::convex_mesh:
        case ShapeKind::triangle_mesh:
            break;
    }
    const bool convex = shape.kind == ShapeKind::convex_mesh || !concave_ok;
    if (shape.kind == ShapeKind::triangle_mesh && !concave_ok)
        log::warning("{}: a rigid body cannot use a triangle mesh; using its convex hull", owner);
    const CollisionMesh* mesh = shape.mesh;
    if (!mesh || mesh->vertices.empty()) {
        log::error("{}: the collision mesh has no vertices", owner);
        return 0;
    }
    std::vector<float> points;
    points.reserve(mesh->vertices.size() * 3);
    // Starting from the first vertex and not from zero keeps the origin out of the bounds when the
    // mesh lies away from it.
    Vec3 low = mesh->vertices.front().scaled(s), high = low;
    for (const Vec3& v : mesh->vertices) {
        const Vec3 p = v.scaled(s);
        points.insert(points.end(), {p.x, p.y, p.z});
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    bounds = absolute(high - low) * 0.5f;
    const int count = static_cast<int>(mesh->vertices.size());
    // A null index list asks for the convex hull of the points, so a hull never needs the index
    // checks below.
    if (convex) return web::bg_phys_shape_mesh(points.data(), count, nullptr, 0);
    // The indices cross over as raw numbers, so they are checked first: a list of 4 fails for its
    // incomplete triangle, and with 8 vertices an index of 8 is already one too many.
    const bool whole_triangles = !mesh->indices.empty() && mesh->indices.size() % 3 == 0;
    const bool in_range = std::all_of(mesh->indices.begin(), mesh->indices.end(),
                                      [&](std::uint32_t i) { return i < mesh->vertices.size(); });
    if (!whole_triangles || !in_range) {
        log::error(
            "{}: the collision mesh needs three indices per triangle, each naming one of its {} vertices",
            owner, mesh->vertices.size());
        return 0;
    }
    const std::vector<std::int32_t> indices(mesh->indices.begin(), mesh->indices.end());
    return web::bg_phys_shape_mesh(points.data(), count, indices.data(), static_cast<int>(indices.size()));
}

// The desktop's kind bits moved up one, so that the lowest is free for the suspension rays,
// which meet the solid bodies that are not a chassis; every body meets the scene queries.
int group_bits(const Body& b) {
    return PairFilter::group_of(b) << 1;
}

int mask_bits(const Body& b) {
    int mask = (PairFilter::kinds_met_by(b) << 1) | web::filter::query;
    // The mask is handed over when the body enters a world, so the chassis flag has to be set
    // before add_to, or the body has to leave and enter again.
    if (!b.trigger && !b.bridge.chassis) mask |= web::filter::suspension_ray;
    return mask;
}

// A single collider's shape can serve directly as the body's shape and then stands in both places;
// the comparison in the loop keeps it from being destroyed twice. A compound goes before the
// children it refers to.
void drop_shapes(web::BridgeBody& bridge) {
    if (bridge.shape) web::bg_phys_shape_destroy(bridge.shape);
    for (int s : bridge.child_shapes) {
        if (s != bridge.shape) web::bg_phys_shape_destroy(s);
    }
    bridge.shape = 0;
    bridge.child_shapes.clear();
    bridge.child_bounds.clear();
}

// Frees the ammo body and its shapes.
void free_bridge(Body& b) {
    // The order matters: the body leaves its world while its handle is still valid, then it is
    // destroyed, and only then the shapes it was using. Handles are zeroed on the way, so the
    // destructor finds nothing left to free after retire.
    b.remove_from_world();
    if (b.bridge.handle) web::bg_phys_body_destroy(b.bridge.handle);
    b.bridge.handle = 0;
    drop_shapes(b.bridge);
}

// The call takes both velocities at once, so the one that did not change is sent again from the
// mirror. The mirror is marked awake here, which stop_and_sleep has to undo afterwards.
void send_velocities(web::BridgeBody& bridge) {
    const float values[6] = {bridge.velocity.x,         bridge.velocity.y,         bridge.velocity.z,
                             bridge.angular_velocity.x, bridge.angular_velocity.y, bridge.angular_velocity.z};
    web::bg_phys_body_push(bridge.handle, static_cast<int>(web::PushMode::set_velocity), values);
    bridge.awake = true;
    bridge.sleeping = false;
}

}  // namespace

Body::Body(std::uint32_t serial_number, Object& owner)
    : object(&owner), serial(serial_number), group(serial_number), layer(owner.layer()), object_ref(&owner) {}

Body::~Body() {
    free_bridge(*this);
}

void Body::build_standalone(Collider& c, RigidBody* carried_by, std::uint32_t carrier_group) {
    // Building again (the collider changed) starts from nothing but keeps the serial, and with
    // it the contacts the body is in.
    free_bridge(*this);
    has_shape = false;
    collider = &c;
    carrier = carried_by;
    group = carried_by ? carrier_group : serial;
    trigger = c.is_trigger();
    moves = carried_by != nullptr;
    Vec3 bounds;
    // Bodies built here are made as trigger or fixed, never dynamic, so a triangle mesh may stay
    // concave. The bounds are not kept, since only the children of a rigid body need them.
    bridge.shape = make_shape(c.shape(), c.transform().lossy_scale(), true, c.object().path(), bounds);
    has_shape = bridge.shape != 0;
    bridge.friction = c.material().friction;
    bridge.restitution = c.material().bounciness;
    // The handle is still 0 at this point, which makes add_to and the placement calls pass over
    // this body.
    if (!has_shape) return;
    // Static shapes sleep until their object moves; carried triggers stay awake so that they
    // meet static shapes too.
    const auto activation = moves ? web::Activation::never_sleeps : web::Activation::asleep;
    const auto kind = trigger ? web::BridgeKind::trigger : web::BridgeKind::fixed;
    float at[7];
    placement_of({}, {}, at);
    bridge.handle = web::bg_phys_body_create(bridge.shape, static_cast<int>(kind), bridge.friction,
                                             bridge.restitution, static_cast<int>(activation), at);
    // The body was created at a neutral placement and gets its real one here, with the collider's
    // centre offset worked in. It is in no world yet, so the placement goes across at once and is
    // not queued.
    place_standalone(c.transform().position(), c.transform().rotation());
}

void Body::build_rigid(RigidBody& rb) {
    rigid = &rb;
    carrier = &rb;
    group = serial;
    moves = true;
    // The body needs some shape to exist, so an empty one stands in until shape_rigid builds the
    // real one from the member colliders.
    bridge.shape = primitive(web::PrimitiveKind::empty, 0);
    float at[7];
    placement_of({}, {}, at);
    bridge.handle =
        web::bg_phys_body_create(bridge.shape, static_cast<int>(web::BridgeKind::dynamic), bridge.friction,
                                 bridge.restitution, static_cast<int>(web::Activation::awake), at);
    place_rigid(rb.transform().position(), rb.transform().rotation());
}

// Rebuilds the shape from the member colliders while the ammo body and its handle stay. One
// collider lying exactly on the body's origin is used as it is, anything else becomes a compound,
// and no usable collider leaves an empty shape.
void Body::shape_rigid() {
    drop_shapes(bridge);
    children.clear();
    compound = false;
    const Transform& t = object->transform();
    const Vec3 origin = t.position();
    // For a unit quaternion the conjugate is the inverse, and it takes world directions into the
    // body's frame.
    const Quat inverse = t.rotation().conjugate();
    bool single_at_origin = false;
    std::vector<float> placements;
    for (Collider* c : members) {
        const Transform& ct = c->transform();
        Vec3 bounds;
        const int shape = make_shape(c->shape(), ct.lossy_scale(), false, c->object().path(), bounds);
        // A collider that yields no shape is left out of all three lists together, so one index
        // means the same child in children, child_shapes and child_bounds.
        if (!shape) continue;
        // The collider's centre goes to world space and back into the body's frame: with the body
        // unrotated at (10, 0, 0) and the centre at (10, 1, 2) this gives (0, 1, 2). Scale is
        // already part of the shape.
        const Vec3 local_position = inverse.rotate(ct.transform_point(c->center()) - origin);
        const Quat local_rotation = (inverse * ct.rotation()).normalized();
        // Can be true only for the first shape made; a second one sets it back to false.
        single_at_origin = children.empty() && is_identity(local_position, local_rotation);
        bridge.child_shapes.push_back(shape);
        bridge.child_bounds.push_back({local_position, local_rotation, bounds});
        children.push_back(c);
    }
    if (children.size() == 1 && single_at_origin) {
        // Using the shape directly leaves compound false, so child_near answers -1 for this body.
        bridge.shape = bridge.child_shapes.front();
    } else if (!children.empty()) {
        bridge.shape = web::bg_phys_shape_compound();
        for (std::size_t i = 0; i < children.size(); ++i) {
            float at[7];
            placement_of(bridge.child_bounds[i].center, bridge.child_bounds[i].rotation, at);
            web::bg_phys_compound_add(bridge.shape, bridge.child_shapes[i], at);
        }
        compound = true;
    } else {
        bridge.shape = primitive(web::PrimitiveKind::empty, 0);
    }
    has_shape = !children.empty();
    // The body takes a single friction and restitution, so the first child's material counts for
    // all of them.
    const PhysicsMaterial material = children.empty() ? PhysicsMaterial{} : children.front()->material();
    bridge.friction = material.friction;
    bridge.restitution = material.bounciness;
    web::bg_phys_body_reshape(bridge.handle, bridge.shape, bridge.friction, bridge.restitution);
}

void Body::add_to(BulletWorld& w) {
    // Does nothing for a body that is already in a world or was never built, so repeated calls do
    // not enter it twice.
    if (world || !bridge.handle) return;
    // A rigid body takes part even without colliders, since it still moves; a standalone one
    // without a shape has nothing to offer.
    if (!rigid && !has_shape) return;
    web::bg_phys_body_enter(bridge.handle, w.bridge().handle(), group_bits(*this), mask_bits(*this));
    w.enter(*this);
    world = &w;
}

void Body::remove_from_world() {
    // Being in no world is fine here, as free_bridge calls this whether or not the body ever
    // entered one.
    if (!world) return;
    web::bg_phys_body_leave(bridge.handle);
    world->leave(*this);
    world = nullptr;
}

void Body::retire() {
    free_bridge(*this);
    forget_scene();
}

void Body::place_standalone(const Vec3& position, const Quat& rotation) {
    // The shape is centred on its own origin, so the body sits at the collider's centre and not at
    // the object's position: a centre of (0, 1, 0) at scale 2 on an unrotated object at (5, 0, 0)
    // puts it at (5, 2, 0).
    const Vec3 center = rotation.rotate(collider->center().scaled(object->transform().lossy_scale()));
    bridge.position = position + center;
    bridge.rotation = rotation;
    if (!bridge.handle) return;
    if (world) {
        // Inside a world the placement waits in the queue for the next step; outside one no step
        // would deliver it, so it goes across directly. The mirror already holds the new values
        // either way.
        world->bridge().place(bridge.handle, bridge.position, bridge.rotation);
    } else {
        float at[7];
        placement_of(bridge.position, bridge.rotation, at);
        web::bg_phys_body_place(bridge.handle, at);
    }
}

void Body::place_rigid(const Vec3& position, const Quat& rotation, bool turned, float /*dt*/) {
    // Without a turn the mirrored rotation is sent again, so a pure move keeps the orientation the
    // last step produced.
    if (turned) bridge.rotation = rotation;
    bridge.position = position;
    // The bridge's step puts it there: a dynamic body jumps, a kinematic one travels and Bullet
    // takes its velocity from the move.
    if (world) {
        world->bridge().place(bridge.handle, bridge.position, bridge.rotation);
    } else {
        float at[7];
        placement_of(bridge.position, bridge.rotation, at);
        web::bg_phys_body_place(bridge.handle, at);
    }
}

void Body::refresh_bounds() {
    // The placement queued for the step refreshes them there.
}

void Body::set_static_awake(bool awake_now) {
    if (bridge.handle)
        web::bg_phys_body_activation(
            bridge.handle, static_cast<int>(awake_now ? web::Activation::awake : web::Activation::asleep), 0);
}

// Picks the child whose box is nearest to a point in the body's frame. A point inside a box has
// distance 0, and since only a smaller distance replaces the best, the first of several
// overlapping children wins. The answer is -1 for a body that is not a compound.
int Body::child_near(const Vec3& local_point) const {
    if (!compound) return -1;
    int best = -1;
    float best_distance = 0;
    for (std::size_t i = 0; i < bridge.child_bounds.size(); ++i) {
        const web::ChildBounds& c = bridge.child_bounds[i];
        // Taken into the child's own frame, where its box is aligned with the axes. With half
        // extents of 1, a point at (3, 0, 0) lies (2, 0, 0) outside, so its distance is 2.
        const Vec3 p = c.rotation.conjugate().rotate(local_point - c.center);
        const Vec3 outside{std::max(std::abs(p.x) - c.half_extents.x, 0.0f),
                           std::max(std::abs(p.y) - c.half_extents.y, 0.0f),
                           std::max(std::abs(p.z) - c.half_extents.z, 0.0f)};
        const float d = outside.length();
        if (best < 0 || d < best_distance) {
            best = static_cast<int>(i);
            best_distance = d;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Motion

void Body::set_motion(const Motion& m) {
    // A body without colliders turns like a solid ball of half a metre.
    float settings[web::kDynamicsWords + web::kDynamicsResultWords] = {
        m.mass,
        m.linear_damping,
        m.angular_damping,
        m.gravity.x,
        m.gravity.y,
        m.gravity.z,
        m.linear_factor.x,
        m.linear_factor.y,
        m.linear_factor.z,
        m.angular_factor.x,
        m.angular_factor.y,
        m.angular_factor.z,
        m.kinematic ? 1.0f : 0.0f,
        has_shape ? 0.0f : 0.1f * m.mass,
    };
    // The call reads the first 14 floats and writes the principal inertia into the three after
    // them. Without colliders the last input is 2/5 of mass times radius squared, so 10 kg gives
    // 0.4 * 10 * 0.25 = 1.
    web::bg_phys_body_dynamics(bridge.handle, settings);
    bridge.inertia = {settings[14], settings[15], settings[16]};
    // A mass of 0 marks the kinematic case for push, which then leaves the mirrored velocities
    // alone.
    bridge.mass = m.kinematic ? 0 : m.mass;
    bridge.linear_factor = m.linear_factor;
    bridge.angular_factor = m.angular_factor;
    // What a kinematic body had as a dynamic one must not linger, because its velocity now comes
    // from its moves.
    if (m.kinematic) bridge.velocity = bridge.angular_velocity = {};
    dynamic = !m.kinematic;
    bridge.awake = true;
    bridge.sleeping = false;
}

bool Body::awake() const {
    return bridge.awake;
}

Vec3 Body::position() const {
    return bridge.position;
}

Quat Body::rotation() const {
    return bridge.rotation;
}

// Bullet takes a body's origin as its centre of mass, so the mirrored position is the answer
// without any offset.
Vec3 Body::center_of_mass() const {
    return bridge.position;
}

Vec3 Body::linear_velocity() const {
    return bridge.velocity;
}

Vec3 Body::angular_velocity() const {
    return bridge.angular_velocity;
}

void Body::set_linear_velocity(const Vec3& v) {
    // A factor of 0 locks that axis: (3, 2, 1) with factors (1, 0, 1) becomes (3, 0, 1), in the
    // mirror as well as in ammo.
    bridge.velocity = v.scaled(bridge.linear_factor);
    send_velocities(bridge);
}

void Body::set_angular_velocity(const Vec3& w) {
    bridge.angular_velocity = w.scaled(bridge.angular_factor);
    send_velocities(bridge);
}

void Body::push(const Vec3& force, const Vec3& torque, bool impulse) {
    const float values[6] = {force.x, force.y, force.z, torque.x, torque.y, torque.z};
    web::bg_phys_body_push(bridge.handle,
                           static_cast<int>(impulse ? web::PushMode::impulse : web::PushMode::force), values);
    bridge.awake = true;
    bridge.sleeping = false;
    // A force acts only during the next step, so the mirror waits for its results. The mass test
    // also keeps a kinematic body from dividing by zero. An impulse of 20 on 10 kg adds 2 m/s
    // below.
    if (!impulse || bridge.mass <= 0) return;
    // An impulse changes the velocities at once, as the desktop's Bullet reports them.
    bridge.velocity += force.scaled(bridge.linear_factor) * (1.0f / bridge.mass);
    // The inertia is three plain moments only in the body's own frame, so the torque is taken
    // there, divided axis by axis and turned back. An axis with no inertia does not turn at all.
    const Vec3 local = bridge.rotation.conjugate().rotate(torque);
    const Vec3 turned{bridge.inertia.x > 0 ? local.x / bridge.inertia.x : 0,
                      bridge.inertia.y > 0 ? local.y / bridge.inertia.y : 0,
                      bridge.inertia.z > 0 ? local.z / bridge.inertia.z : 0};
    // The angular factor locks world axes, so it is applied after the turn back.
    bridge.angular_velocity += bridge.rotation.rotate(turned).scaled(bridge.angular_factor);
}

void Body::push_at(const Vec3& force, const Vec3& arm, bool impulse) {
    // Locked linear axes are taken out before the cross product, as Bullet does it, so a push
    // along one gives no torque either.
    push(force, cross(arm, force.scaled(bridge.linear_factor)), impulse);
}

Vec3 Body::inertia_times(const Vec3& alpha) const {
    // Worked out in the body's principal axes.
    const Vec3 local = bridge.rotation.conjugate().rotate(alpha);
    // Until set_motion has run, the mirrored inertia is zero and so is this result.
    return bridge.rotation.rotate(local.scaled(bridge.inertia));
}

void Body::stop_and_sleep() {
    bridge.velocity = bridge.angular_velocity = {};
    // Sent before the sleep request, because it marks the mirror awake; the flags below must have
    // the last word.
    send_velocities(bridge);
    web::bg_phys_body_activation(bridge.handle, static_cast<int>(web::Activation::asleep), 0);
    bridge.awake = false;
    bridge.sleeping = true;
}

void Body::wake() {
    // Only the activation changes; a body stopped by stop_and_sleep wakes with zero velocity until
    // something pushes it.
    web::bg_phys_body_activation(bridge.handle, static_cast<int>(web::Activation::awake), 0);
    bridge.awake = true;
    bridge.sleeping = false;
}

bool Body::sleeping() const {
    return bridge.sleeping;
}

}  // namespace platform::physics::detail
