#pragma once
// ContactTracker: finds which bodies touch after a physics step and reports the changes as
// trigger and collision enter / stay / exit. Internal to the physics module.
//
// Touching pairs come from Bullet's persistent manifolds (the narrowphase results of the pairs
// the broadphase kept), never from testing bodies against each other. A pair is two colliders:
// a rigid body made of several colliders touches with each of them on its own, so the other
// side learns which part it met (the "Player" chassis of a bus, not just the bus). Each side's
// hooks run on the collider's own object and, when that is a part of a rigid body, on the
// body's object too. The pairs of this step are all read and ordered before any hook is called,
// then compared with those of the last step in that order (enter, stay or exit for each pair of
// colliders), so hooks may destroy objects, disable components or move bodies: an object
// that is gone, inactive or being destroyed just gets no more calls. A retired body cannot be
// in this step's pairs, so the pairs it was in report their exit to the other side.
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace platform::physics::detail {

class Body;
class BulletWorld;

class ContactTracker {
public:
    ContactTracker();

    // Reads this step's touching pairs from the world's contact manifolds.
    void collect(BulletWorld& world);
    // Compares them with the last step's and calls the hooks.
    void deliver();
    // Forgets every pair without reporting anything (the physics world is going away).
    void clear();

    std::size_t touching_pairs() const { return previous_order_.size(); }

private:
    enum class Phase : std::uint8_t { enter, stay, exit };

    // One collider of a pair: its body, and its own object when that is a part of a rigid body.
    struct Side {
        Body* body = nullptr;
        Ref<Object> part;
        int child = -1;  // compound child index, -1 for a single shape
    };
    struct Pair {
        std::uint64_t bodies = 0;  // both serials, the lower one first
        std::uint64_t parts = 0;   // both child indices, in the same order
        Side a;                    // the side with the lower serial
        Side b;
        bool trigger = false;
        Vec3 point{};
        Vec3 normal{};  // points towards a
        float impulse = 0;
    };

    static bool before(const Pair& x, const Pair& y) {
        return x.bodies != y.bodies ? x.bodies < y.bodies : x.parts < y.parts;
    }
    static bool same(const Pair& x, const Pair& y) { return x.bodies == y.bodies && x.parts == y.parts; }
    Pair& next_pair();
    static void fill(Side& side, Body* body, int child);
    // Sorts this step's pairs by colliders and merges those that join the same two.
    void order_current();
    // Whether this step's pairs are the last step's, in the same places, none merged.
    bool lists_last_pairs() const;
    void send(const Pair& p, Phase phase) const;

    // The last step's and this step's pairs in the order Bullet listed them (the first `count`
    // of each list, which keeps older pairs to write over), and the positions of their distinct
    // pairs sorted by colliders, along which the two steps are compared.
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::size_t previous_count_ = 0;
    std::size_t current_count_ = 0;
    std::vector<std::uint32_t> previous_order_;
    std::vector<std::uint32_t> current_order_;
    bool repeated_ = false;  // this step's pairs are the last step's (lists_last_pairs)
};

}  // namespace platform::physics::detail
