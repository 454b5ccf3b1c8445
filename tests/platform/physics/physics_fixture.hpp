#pragma once
// Shared set-up of the physics tests: a TestWorld with the physics types registered and a
// PhysicsWorld in its frame, plus small test components: ContactLog writes down every trigger
// and collision call it receives, Mover moves its object at a steady velocity.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/physics/statics.hpp"
#include "support/test_world.hpp"

namespace platform::physics::test {

struct Event {
    std::string kind;  // "trigger_enter", "collision_stay", ...
    std::string other_tag;
    int other_layer = 0;
    Object* other = nullptr;
    Vec3 normal{};
    float impulse = 0;
    std::string other_body_tag;
};

class ContactLog : public Component {
public:
    void on_trigger_enter(const Contact& c) override { add("trigger_enter", c); }
    void on_trigger_stay(const Contact& c) override { add("trigger_stay", c); }
    void on_trigger_exit(const Contact& c) override { add("trigger_exit", c); }
    void on_collision_enter(const Contact& c) override { add("collision_enter", c); }
    void on_collision_stay(const Contact& c) override { add("collision_stay", c); }
    void on_collision_exit(const Contact& c) override { add("collision_exit", c); }

    std::size_t count(std::string_view kind) const {
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; }));
    }
    const Event* first(std::string_view kind) const {
        auto it = std::find_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; });
        return it == events.end() ? nullptr : &*it;
    }
    // Kinds in order, with repeats of one kind folded: "enter stay exit".
    std::string story() const {
        std::string out;
        std::string_view last;
        for (const Event& e : events) {
            if (e.kind == last) continue;
            last = e.kind;
            out += (out.empty() ? "" : " ") + e.kind;
        }
        return out;
    }

    std::vector<Event> events;

private:
    void add(const char* kind, const Contact& c) {
        events.push_back({kind, std::string(c.other_tag), c.other_layer, c.other, c.normal, c.impulse,
                          std::string(c.other_body_tag)});
    }
};

// Moves its object by `velocity` metres per second every fixed step, once `delay` seconds of
// game time have passed.
class Mover : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("velocity", velocity);
        v.field("delay", delay);
    }
    void fixed_update() override {
        if (world().time().fixed_time > delay)
            transform().translate(velocity * world().time().fixed_delta_time);
    }

    Vec3 velocity{};
    float delay = 0;
};

struct PhysicsTest : ::testing::Test {
    PhysicsTest() {
        reset_statics();
        register_types(tw.registry());
        tw.registry().add<ContactLog>("ContactLog");
        tw.registry().add<Mover>("Mover");
        tw.runtime().add_system(physics);
    }

    void load(std::string_view scene) { ASSERT_TRUE(tw.load(scene)); }
    template <class T>
    T& get(std::string_view path) {
        return tw.component<T>(path);
    }
    Vec3 position(std::string_view path) { return tw.at(path).transform().position(); }

    platform::test::TestWorld tw;
    PhysicsWorld physics{tw.world()};
};

}  // namespace platform::physics::test
