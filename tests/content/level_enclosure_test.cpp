// Every level of every gameplay scene, as loaded, is closed in: from points along its route,
// rays at a bus body's height in every direction (along its middle and both sides) meet a wall,
// a bollard or a barrier of the level before they leave it, so that no road end, corner or cross street lets
// a bus out. And what touching does is plain to see: a scene whose bus fails on a barrier ("Barrier" tag)
// draws every barrier red with white stripes, and every bound (what only stops a bus) plain concrete; the
// passenger scene, whose bus fails on no barrier, has none.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/failure.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content_test {
namespace {

using platform::Object;
using platform::Vec3;

constexpr float kBodyHeight = 0.5f;  // above the road: between a bus body's bottom and a wall's top
constexpr float kRayStep = 3.0f;     // metres between the points rays are cast from
constexpr int kDirections = 16;
constexpr float kFar = 600;  // past the edge of any level

bool in_group(const Object& o, std::string_view group) {
    return o.parent() && o.parent()->name() == group;
}

std::string_view material_of(const Object& o) {
    const auto* r = o.get_component<platform::render::MeshRenderer>();
    const auto* m = r ? r->shared_material() : nullptr;
    return m ? std::string_view(m->name) : std::string_view();
}

// A bollard that fails the level is drawn as a traffic cone in the red and the white: the child
// "Cone" of its solid box, which draws nothing itself.
const Object* drawn_as_cone(const Object& barrier) {
    const Object* cone = barrier.child("Cone");
    return cone && !barrier.get_component<platform::render::MeshRenderer>() ? cone : nullptr;
}

class LevelEnclosureTest : public ::testing::TestWithParam<GameplayMode> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.load(GetParam().scene));
        levels.emplace(scene.tw.world());
    }
    Object& level_root(int n) { return *levels->root(n); }

    GameplayWorld scene;
    std::optional<app::SceneLevels> levels;
};

TEST_P(LevelEnclosureTest, RaysFromTheRouteMeetABoundInEveryDirection) {
    platform::physics::PhysicsWorld physics(scene.tw.world());
    for (int k = 1; k <= 6; ++k) scene.tw.at("/Bus" + std::to_string(k)).set_active(false);
    for (int n = 1; n <= GetParam().levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Object& root = level_root(n);
        root.set_active(true);
        // The level's own solid things only: its traffic drives in and out of the way.
        if (Object* traffic = root.child("Traffic")) traffic->set_active(false);
        physics.flush();
        const auto level = levels->read(n);
        ASSERT_TRUE(level);
        int open = 0;
        float travelled = 0, next = 0;
        for (std::size_t i = 1; i < level->route.size() && open == 0; ++i) {
            const Vec3 a = level->route[i - 1], d = level->route[i] - a;
            const float length = d.length();
            for (; next <= travelled + length && open == 0; next += kRayStep) {
                const Vec3 from = a + d * ((next - travelled) / length) + Vec3{0, kBodyHeight, 0};
                for (int k = 0; k < kDirections; ++k) {
                    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kDirections;
                    const Vec3 direction{std::sin(angle), 0, std::cos(angle)};
                    // A bus leaving that way is stopped when its middle or either side meets a
                    // bound: a gap narrower than a bus (the posts in a crossing's opening) is closed.
                    platform::physics::RaycastHit hit;
                    const Vec3 side{direction.z * kBusHalfWidth, 0, -direction.x * kBusHalfWidth};
                    bool met = false;
                    for (const Vec3& offset : {Vec3{}, side, side * -1.0f}) {
                        platform::physics::RaycastHit seen;
                        const bool stopped =
                            physics.raycast(from + offset, direction, kFar, seen) && seen.object &&
                            (in_group(*seen.object, "Bounds") || in_group(*seen.object, "Barriers"));
                        if (offset == Vec3{}) hit = seen;
                        met = met || stopped;
                    }
                    if (!met) {
                        ++open;
                        ADD_FAILURE()
                            << "nothing stops a bus leaving level " << n << " at " << next
                            << " m along the route towards (" << direction.x << ", " << direction.z << ")"
                            << " from (" << from.x << ", " << from.z << ")"
                            << (hit.object ? ", it meets " + hit.object->path() : std::string());
                        break;
                    }
                }
            }
            travelled += length;
        }
        root.set_active(false);
    }
    scene.tw.world().shutdown();  // before the physics world goes
}

TEST_P(LevelEnclosureTest, BarriersAreStripedRedAndWhiteAndBoundsAreConcrete) {
    const bool fails_on_barriers = scene.tw.at("/Bus1").get_component<level::Failed>() != nullptr;
    EXPECT_EQ(fails_on_barriers, !GetParam().passenger);
    int barriers = 0, bounds = 0;
    for (int n = 1; n <= GetParam().levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Object& root = level_root(n);
        root.set_active(true);  // renderers take their materials
        const auto level = levels->read(n);
        ASSERT_TRUE(level);
        for (const Object* barrier : level->barriers) {
            ++barriers;
            EXPECT_TRUE(in_group(*barrier, "Barriers")) << barrier->path();
            EXPECT_NE(barrier->get_component<platform::physics::BoxCollider>(), nullptr) << barrier->path();
            if (const Object* cone = drawn_as_cone(*barrier)) {
                const auto materials =
                    cone->get_component<platform::render::MeshRenderer>()->shared_materials();
                ASSERT_EQ(materials.size(), 2u) << cone->path();
                EXPECT_EQ(materials[0]->name, "BarrierRed") << cone->path();
                EXPECT_EQ(materials[1]->name, "BarrierWhite") << cone->path();
                continue;
            }
            EXPECT_EQ(material_of(*barrier), "BarrierRed") << barrier->path();
            ASSERT_FALSE(barrier->children().empty()) << barrier->path() << " has no stripes";
            for (const Object* stripe : barrier->children())
                EXPECT_EQ(material_of(*stripe), "BarrierWhite") << stripe->path();
        }
        if (const Object* group = root.child("Bounds")) {
            for (const Object* bound : group->children()) {
                ++bounds;
                EXPECT_FALSE(bound->compare_tag("Barrier")) << bound->path();
                EXPECT_EQ(material_of(*bound), "Concrete") << bound->path();
                const auto* box = bound->get_component<platform::physics::BoxCollider>();
                EXPECT_TRUE(box && !box->is_trigger()) << bound->path() << " is not solid";
            }
        }
        // Nothing else wears the warning colours.
        std::vector<const Object*> stack{&root};
        while (!stack.empty()) {
            const Object* o = stack.back();
            stack.pop_back();
            for (const Object* child : o->children()) stack.push_back(child);
            const std::string_view m = material_of(*o);
            if (m == "BarrierRed") {
                EXPECT_TRUE(o->compare_tag("Barrier") || (o->parent() && drawn_as_cone(*o->parent()) == o))
                    << o->path();
            } else if (m == "BarrierWhite") {
                EXPECT_TRUE(o->parent()->compare_tag("Barrier")) << o->path();
            }
        }
        root.set_active(false);
    }
    EXPECT_GT(bounds, 0);
    if (fails_on_barriers) {
        EXPECT_GT(barriers, 0);
    } else {
        EXPECT_EQ(barriers, 0) << "barriers in a scene whose bus fails on none";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LevelEnclosureTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace content_test
