#pragma once
// PhysicsWorld: the engine's physics, a System of the runtime built on Bullet. It owns the
// Bullet world and a body for every enabled RigidBody and for every enabled Collider that is
// not part of one; components only point at their bodies. Bullet stays inside this module.
//
// Setup: one per World, made before scenes load (components already enabled are adopted), and
// added to the runtime; it registers itself as world.services().physics until destroyed:
//     platform::physics::PhysicsWorld physics(world);
//     runtime.add_system(physics);
//
// Every fixed step, after the components' fixed_update:
//   1. bodies for the physics components enabled, disabled or rebuilt since the last step
//   2. kinematic bodies and static colliders follow their objects if those moved; a dynamic
//      body whose object a script moved jumps there
//   3. vehicles turn their DrivingInput into wheel forces
//   4. one Bullet step of exactly the fixed delta time
//   5. dynamic bodies write their placement back to their objects; wheel objects follow wheels
//   6. trigger and collision enter / stay / exit, collected first, then delivered (collider.hpp)
// A body disabled or destroyed while touching reports its exit at the next step (the Contact's
// `other` is null there when the other object no longer exists).
//
// Units: metres, kilograms, seconds; gravity is 9.81 m/s² down -Y. Layers: an object's layer
// (0..31) picks its row of the layer matrix; queries take a LayerMask of the layers they see.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/runtime.hpp"
#include "platform/core/transform_watch.hpp"
#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform::physics {

class Collider;
class RigidBody;
class VehicleController;
namespace detail {
class Body;
class BulletWorld;
class ContactTracker;
}  // namespace detail

// What a sweep sees: every collider, or only those that never move (buildings, walls, terrain;
// not rigid bodies nor the colliders they carry).
enum class QueryBodies { all, statics };

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixed_step(World& world, float dt) override;

    // Nearest collider along the ray within max_distance. Triggers are skipped unless asked for.
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit,
                 LayerMask mask = kAllLayers, bool hit_triggers = false);
    // The first collider a sphere of `radius` touches when swept from `origin` along `direction`
    // within max_distance; triggers are skipped. Boxes and spheres are met as grown by the
    // radius (box edges count as square), other shapes by the centre line only. `hit.point` is
    // the sphere's centre where it touches and `hit.distance` how far that centre travelled.
    bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                     RaycastHit& hit, QueryBodies bodies = QueryBodies::all, LayerMask mask = kAllLayers);
    // Colliders overlapping a sphere or a box (half extents, rotated), added to `out` once each.
    void overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                        LayerMask mask = kAllLayers, bool hit_triggers = true);
    void overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                     std::vector<Collider*>& out, LayerMask mask = kAllLayers, bool hit_triggers = true);

    const Vec3& gravity() const { return gravity_; }
    void set_gravity(const Vec3& g);
    const LayerMatrix& layers() const { return layers_; }
    void set_layers_collide(int a, int b, bool collide);

    // Builds the bodies of components enabled since the last step now. Queries, RigidBody calls
    // and the fixed step do this themselves; it is cheap when there is nothing to do.
    void flush();

    // Bodies in the simulation, and touching pairs after the last step (for tests and tools).
    std::size_t body_count() const;
    std::size_t touching_pairs() const;
    // Pairs of bodies whose bounds overlap (the pairs Bullet tests), and the bodies it keeps awake.
    std::size_t candidate_pairs() const;
    std::size_t awake_bodies() const;

private:
    friend class Collider;
    friend class RigidBody;
    friend class VehicleController;
    // A live body and its object's placement and layer when last put in step. Rigid bodies are
    // checked every step (they are the moving things); standalone colliders only when their
    // watch says that their object moved.
    struct Live {
        std::unique_ptr<detail::Body> body;
        Object* object = nullptr;
        Vec3 position{};
        Quat rotation{};
        std::uint32_t seen_changes = 0;  // the transform's change count when last tracked
        int layer = 0;
        bool awake = false;  // standalone: woken for the step after its object moved
    };
    using LiveList = std::vector<Live>;
    using BodyList = std::vector<std::unique_ptr<detail::Body>>;

    void attach(RigidBody& rb);
    void detach(RigidBody& rb);
    void attach(Collider& c);
    void detach(Collider& c);
    void reshape(Collider& c);
    void attach(VehicleController& v);
    void detach(VehicleController& v);
    void adopt(Object& o);

    detail::Body& make_body(Object& o, LiveList& list);
    static void track(Live& live);
    void retire(detail::Body& b);
    void queue(Collider& c);
    void leave(Collider& c);
    void place(Collider& c);
    void build(RigidBody& rb);
    void mark_reshape(detail::Body& b);
    void reshape_now(detail::Body& b);
    void drop_rigs_on(const detail::Body& b);
    void bind_vehicles();
    RigidBody* carrier_of(const Collider& c) const;

    // A rigid body's motion settings changed: dynamic or kinematic.
    void motion_changed() { dynamic_slots_stale_ = true; }
    void follow_objects(float dt);
    void follow_moved_colliders();
    void write_back();

    World& world_;
    LayerMatrix layers_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<detail::BulletWorld> bullet_;
    std::unique_ptr<detail::ContactTracker> contacts_;

    LiveList rigid_;     // rigid bodies
    LiveList fixed_;     // standalone colliders
    BodyList retired_;   // out of Bullet, exits not reported yet
    BodyList retiring_;  // exits being reported in this step's delivery
    std::vector<RigidBody*> pending_rigid_;
    std::vector<Collider*> pending_colliders_;
    std::vector<detail::Body*> reshape_;
    std::vector<VehicleController*> vehicles_;
    std::vector<Collider*> scratch_;
    std::vector<std::uint32_t> dynamic_slots_;  // where the dynamic bodies are in rigid_, in its order
    bool dynamic_slots_stale_ = false;          // rigid_ or a body's motion changed since they were listed
    TransformWatch::List moved_;                // standalone bodies whose objects moved since the last step
    std::vector<detail::Body*> woken_;          // static standalone bodies awake for this step
    bool unbound_vehicles_ = false;
    std::uint32_t next_serial_ = 1;
};

}  // namespace platform::physics
