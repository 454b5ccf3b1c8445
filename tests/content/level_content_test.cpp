// Every level of every gameplay scene, as loaded: it has its root under allLevels (hidden), its
// start marker, its goal (a parking spot, or pick-up and drop-off stops for each vehicle) and a
// route from the marker to the goal, where the scene's layout (SceneLevels) and the game's level
// setup both find them; and a bus driving that route touches no barrier, no bound
// (a wall or a bollard that only stops it) and no game-over zone. The drive is a bus-sized box
// (12 m x 2.5 m, 3.5 m high) placed every 25 cm along the route and turned along it (through a
// rounded corner, along the corner rather than each short piece of it): the physics overlap query checks it
// against the level's colliders as the game has them; reaching the stops and the spot is checked with the
// same box against their trigger boxes (Footprint: upright boxes on the ground plane).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/footprint.hpp"
#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/award_trigger.hpp"
#include "level/level_helpers.hpp"
#include "level/managelevel.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/wheel_spinners.hpp"

namespace content_test {
namespace {

using app::Footprint;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

constexpr float kBusHeight = 3.5f;
const Vec3 kBusHalf{kBusHalfWidth, kBusHeight / 2, kBusHalfLength};
constexpr float kStep = 0.25f;
constexpr float kRideHeight = 1.4f;

struct Pose {
    Vec3 at;
    float heading;   // degrees
    float distance;  // metres along the route
};

float heading_of(const Vec3& d) {
    return std::atan2(d.x, d.z) * 57.2957795f;
}

// Signed difference b - a of two headings, -180..180.
float turn_between(float a, float b) {
    return std::remainder(b - a, 360.0f);
}

// The bus's placements along the route, every kStep metres. Its heading turns evenly along each
// piece of the route, from the route's direction at the piece's start to that at its end (at a
// point between two pieces, halfway between their directions).
std::vector<Pose> drive(const std::vector<Vec3>& route) {
    std::vector<Vec3> points;
    for (const Vec3& p : route) {
        if (points.empty() || (p - points.back()).length() > 0) points.push_back(p);
    }
    std::vector<Pose> poses;
    if (points.size() < 2) return poses;
    std::vector<float> pieces, ends;
    for (std::size_t i = 1; i < points.size(); ++i) pieces.push_back(heading_of(points[i] - points[i - 1]));
    ends.push_back(pieces.front());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        ends.push_back(pieces[i - 1] + turn_between(pieces[i - 1], pieces[i]) / 2);
    ends.push_back(pieces.back());
    float travelled = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], d = points[i + 1] - a;
        const float length = d.length();
        const float turn = turn_between(ends[i], ends[i + 1]);
        for (float s = 0; s < length; s += kStep)
            poses.push_back({a + d * (s / length), ends[i] + turn * (s / length), travelled + s});
        travelled += length;
    }
    poses.push_back({points.back(), ends.back(), travelled});
    return poses;
}

Footprint bus_at(const Pose& p) {
    return Footprint::box({p.at.x, p.at.z}, p.heading, kBusHalfWidth, kBusHalfLength, p.at.y + 0.1f,
                          p.at.y + kBusHeight);
}

const platform::physics::BoxCollider* trigger_of(const Object* o) {
    const auto* box = o ? o->get_component<platform::physics::BoxCollider>() : nullptr;
    return box && box->is_trigger() ? box : nullptr;
}

// Index of the first pose at which the bus is inside the trigger's box; -1 when it never is.
int first_touch(const std::vector<Pose>& poses, const platform::physics::BoxCollider& trigger) {
    const Footprint f = Footprint::of(trigger);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        if (bus_at(poses[i]).overlaps(f)) return static_cast<int>(i);
    }
    return -1;
}

class LevelContentTest : public ::testing::TestWithParam<GameplayMode> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.load(GetParam().scene)) << GetParam().scene;
        levels.emplace(scene.tw.world());
    }
    const level::LevelSetup& setup() { return scene.tw.component<level::LevelSetup>("/Level"); }

    GameplayWorld scene;
    std::optional<app::SceneLevels> levels;
};

TEST_P(LevelContentTest, EveryLevelHasItsRootMarkerGoalAndRoute) {
    const GameplayMode& mode = GetParam();
    ASSERT_EQ(levels->count(), mode.levels);
    EXPECT_FALSE(levels->read(0));
    EXPECT_FALSE(levels->read(mode.levels + 1));
    const Object* all = setup().allLevels.get();
    ASSERT_NE(all, nullptr);
    const auto* passenger = dynamic_cast<const level::managelevel*>(&setup());
    ASSERT_EQ(passenger != nullptr, mode.passenger);
    for (int n = 1; n <= mode.levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto i = static_cast<std::size_t>(n - 1);
        const auto level = levels->read(n);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->number, n);
        // The front ends read the level where the game's level setup has it.
        EXPECT_EQ(level->root, setup().L[i].get());
        EXPECT_EQ(level->marker, setup().ref[i].get());
        EXPECT_EQ(level->root->parent(), all);
        EXPECT_FALSE(level->root->active_self());
        EXPECT_EQ(levels->shown(), 0);
        // Shown, as the level setup shows it, so that renderers have their meshes.
        setup().L[i]->set_active(true);
        EXPECT_EQ(levels->shown(), n);
        ASSERT_NE(level->marker, nullptr);
        EXPECT_TRUE(level->marker->is_descendant_of(*level->root));

        // The route starts under the vehicle on the marker and sets off the way it faces.
        ASSERT_GE(level->route.size(), 2u);
        const Vec3 start = level->marker->transform().position();
        EXPECT_NEAR(start.x, level->route[0].x, 0.01f);
        EXPECT_NEAR(start.z, level->route[0].z, 0.01f);
        EXPECT_NEAR(start.y, level->route[0].y + kRideHeight, 0.01f);
        const Vec3 first_leg = (level->route[1] - level->route[0]).normalized();
        EXPECT_GT(platform::dot(level->marker->transform().forward(), first_leg), 0.999f);

        const std::vector<Pose> poses = drive(level->route);
        if (passenger) {
            // The stops the maps draw are the first vehicle's.
            EXPECT_EQ(level->pickup, passenger->PickCube[0][i].get());
            EXPECT_EQ(level->drop, passenger->drop[0][i].get());
            std::array<const Object*, level::kVehicles> pickups{}, drops{};
            for (std::size_t k = 0; k < level::kVehicles; ++k) {
                ASSERT_GT(passenger->PickCube[k].size(), i);
                ASSERT_GT(passenger->drop[k].size(), i);
                pickups[k] = passenger->PickCube[k][i].get();
                drops[k] = passenger->drop[k][i].get();
                ASSERT_NE(trigger_of(pickups[k]), nullptr) << "pick-up of vehicle " << k + 1;
                ASSERT_NE(trigger_of(drops[k]), nullptr) << "drop-off of vehicle " << k + 1;
                EXPECT_TRUE(pickups[k]->is_descendant_of(*level->root));
                EXPECT_TRUE(drops[k]->is_descendant_of(*level->root));
            }
            // Vehicles 1 and 2 hide each other's stops, so they cannot share them.
            EXPECT_NE(pickups[0], pickups[1]);
            EXPECT_NE(drops[0], drops[1]);
            for (std::size_t k = 0; k < level::kVehicles; ++k) {
                const int pick = first_touch(poses, *trigger_of(pickups[k]));
                const int drop = first_touch(poses, *trigger_of(drops[k]));
                EXPECT_GE(pick, 0) << "the route misses the pick-up of vehicle " << k + 1;
                EXPECT_LT(pick, drop) << "vehicle " << k + 1 << " reaches the drop-off first";
                EXPECT_TRUE(bus_at(poses.back()).overlaps(Footprint::of(*trigger_of(drops[k]))));
            }
        } else {
            EXPECT_EQ(level->pickup, nullptr);
            EXPECT_EQ(level->drop, nullptr);
            ASSERT_NE(level->spot, nullptr);
            const auto* strip = trigger_of(level->spot);
            ASSERT_NE(strip, nullptr) << "the parking spot has no trigger";
            const auto* paint = level->spot->get_component<platform::render::MeshRenderer>();
            ASSERT_NE(paint, nullptr);
            // At the end of the route the bus stands in the bay and its front meets the spot's trigger.
            EXPECT_TRUE(Footprint::of(*paint).contains({level->route.back().x, level->route.back().z}));
            // It meets the trigger only once it is in the bay, its last few metres.
            const int touch = first_touch(poses, *strip);
            ASSERT_GE(touch, 0) << "the bus never meets the spot's trigger";
            EXPECT_GT(poses[static_cast<std::size_t>(touch)].distance, poses.back().distance - 3);
        }
        setup().L[i]->set_active(false);
    }
}

TEST_P(LevelContentTest, DrivingTheRouteTouchesNoBarrierBoundOrGameOverZone) {
    platform::physics::PhysicsWorld physics(scene.tw.world());
    const auto blocking = [](const platform::physics::Collider* c) {
        const Object* group = c->object().parent();
        return c->object().compare_tag("Barrier") || c->object().name() == "GameOverZone" ||
               (group && group->name() == "Bounds");
    };
    std::vector<platform::physics::Collider*> hits;
    int barriers_seen = 0;
    for (int n = 1; n <= GetParam().levels; ++n) {
        Object& root = *levels->root(n);
        root.set_active(true);  // its colliders join the physics world
        physics.flush();
        const auto level = levels->read(n);
        ASSERT_TRUE(level);
        for (const Object* o : level->barriers) {
            ASSERT_NE(o->get_component<platform::physics::BoxCollider>(), nullptr) << o->path();
        }
        // The query sees the level's barriers: a bus standing on the first one touches it.
        if (!level->barriers.empty()) {
            hits.clear();
            physics.overlap_box(level->barriers[0]->transform().position(), kBusHalf, platform::Quat{}, hits);
            EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), blocking)) << "level " << n;
        }
        barriers_seen += static_cast<int>(level->barriers.size());
        for (const Pose& pose : drive(level->route)) {
            hits.clear();
            const Vec3 centre = pose.at + Vec3{0, 0.1f + kBusHalf.y, 0};
            physics.overlap_box(centre, kBusHalf, platform::Quat::euler_degrees({0, pose.heading, 0}), hits);
            const auto hit = std::find_if(hits.begin(), hits.end(), blocking);
            ASSERT_TRUE(hit == hits.end()) << "level " << n << ": the bus touches " << (*hit)->object().path()
                                           << " " << pose.distance << " m along the route";
        }
        root.set_active(false);
    }
    // Touching a barrier ends a parking level; in the passenger scene nothing would.
    if (GetParam().passenger) {
        EXPECT_EQ(barriers_seen, 0) << "a barrier in the passenger scene, where touching it ends nothing";
    } else {
        EXPECT_GT(barriers_seen, 0) << "the mode has no barriers at all";
    }
    scene.tw.world().shutdown();  // before the physics world goes
}

// Coins stand where the bus drives, in route order; a parking bay's high-view trigger is met on
// the way into the bay, and a bonus coin (AwardTrigger1, which stops the bus) only after the
// spot's own trigger, so it can never hold the bus short of the finish.
TEST_P(LevelContentTest, CoinsAndTheBaysCameraTriggersLieOnTheRouteInOrder) {
    int coins = 0;
    for (int n = 1; n <= GetParam().levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        levels->root(n)->set_active(true);
        const auto level = levels->read(n);
        ASSERT_TRUE(level);
        const std::vector<Pose> poses = drive(level->route);
        int last = -1;
        if (const Object* group = level->root->child("Coins")) {
            for (const Object* coin : group->children()) {
                const auto* award = coin->get_component<level::AwardTrigger>();
                ASSERT_NE(award, nullptr) << coin->path();
                EXPECT_EQ(award->itemType, level::AwardItem::CoinAward);
                ASSERT_NE(award->sound.get(), nullptr) << coin->path() << " is picked up silently";
                EXPECT_EQ(award->sound->clip, "coin");
                ASSERT_NE(coin->find("Spin"), nullptr);
                EXPECT_NE(coin->find("Spin")->get_component<world::Rotate>(), nullptr) << coin->path();
                const int touch = first_touch(poses, *trigger_of(coin));
                EXPECT_GT(touch, last) << coin->path() << " is off the route or out of order";
                last = touch;
                ++coins;
            }
        }
        if (!GetParam().passenger) {
            const int finish = first_touch(poses, *trigger_of(level->spot));
            const Object* view = level->spot->child("BarrierCam");
            ASSERT_NE(view, nullptr);
            EXPECT_NE(view->get_component<level::BarrierCam>(), nullptr);
            const int seen = first_touch(poses, *trigger_of(view));
            EXPECT_GT(seen, last) << "the high view comes before the last coin";
            EXPECT_LT(seen, finish);
            const Object* high = level->spot->child("FinishCam1");
            ASSERT_NE(high, nullptr);
            EXPECT_TRUE(high->compare_tag("FinishCam1"));
            ASSERT_NE(high->get_component<platform::render::Camera>(), nullptr);
            EXPECT_FALSE(high->get_component<platform::render::Camera>()->enabled());
            if (const Object* bonus = level->spot->child("BonusCoin")) {
                ASSERT_NE(bonus->get_component<level::AwardTrigger1>(), nullptr);
                EXPECT_GE(first_touch(poses, *trigger_of(bonus)), finish);
                // Along the bay (the spot's own z, the bus driving in towards +z) the bonus
                // coin's trigger begins deeper than the finish strip does.
                const auto* strip = trigger_of(level->spot);
                const auto* coin = trigger_of(bonus);
                const float strip_begins = strip->center().z - strip->size().z / 2;
                const float coin_begins =
                    bonus->transform().local_position().z + coin->center().z - coin->size().z / 2;
                EXPECT_GT(coin_begins, strip_begins + 0.1f);
                EXPECT_NE(level->spot->child("FinishCam"), nullptr);
            }
        }
        levels->root(n)->set_active(false);
    }
    EXPECT_GE(coins, GetParam().levels * 2) << "a mode with hardly any coins";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LevelContentTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace content_test
