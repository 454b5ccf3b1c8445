// The bounds of the levels, driven into with the game's own bus and physics: a bus that meets
// a road's edge wall at an angle at low speed, or its end wall head on, stops against it cleanly
// (upright, still, on the road) and drives away again; a bus that gets into the water of a
// passenger level ends the level; the road wall keeps a bus from the water of a parking level.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/footprint.hpp"
#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/failure.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content_test {
namespace {

using app::Footprint;
using platform::Object;
using platform::Vec2;
using platform::Vec3;
using platform::physics::DrivingInput;
using platform::physics::VehicleController;

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float degrees_above_level(const Vec3& axis) {
    return std::asin(std::clamp(axis.y, -1.0f, 1.0f)) * kRadToDeg;
}

// A level launched as the hub launches it, with the physics running, and Bus1 ready to drive.
class LaunchedLevel {
public:
    LaunchedLevel(const GameplayMode& mode, int n) {
        scene_.tw.runtime().add_system(physics_);
        scene_.tw.store().set_int("Color", 1);
        *mode.current_level = n;
        ok_ = scene_.load(mode.scene);
        if (!ok_) return;
        scene_.tw.step_seconds(0.25);
        level_ = app::SceneLevels(scene_.tw.world()).read(n);
        bus().set_engine_on(true);
        bus().set_vehicle_enabled(true);
        // Touching a barrier would end the level and stop the clock: only the walls are tried here.
        if (auto* fail = bus_object().get_component<level::Failed>()) fail->set_enabled(false);
    }
    ~LaunchedLevel() { scene_.tw.world().shutdown(); }  // before the physics world goes

    bool ok() const { return ok_ && level_; }
    const app::LevelContent& level() const { return *level_; }
    platform::test::TestWorld& tw() { return scene_.tw; }
    Object& bus_object() { return scene_.tw.at("/Bus1"); }
    VehicleController& bus() { return scene_.tw.component<VehicleController>("/Bus1"); }

    // The first stretch of road, which the start marker stands on.
    Footprint first_road() const {
        return Footprint::of(*level_->root->child("Road")
                                  ->children()
                                  .front()
                                  ->get_component<platform::render::MeshRenderer>());
    }
    // Puts the bus at rest `along` metres ahead of the start marker and `across` metres to its
    // right, turned `turn` degrees to the right of the marker's heading.
    void place_bus(float along, float across, float turn) {
        const auto& marker = level_->marker->transform();
        const Vec3 at = marker.position() + marker.forward() * along + marker.right() * across;
        const platform::Quat heading = marker.rotation() * platform::Quat::euler_degrees({0, turn, 0});
        bus_object().transform().set_position_and_rotation(at, heading);
        auto& body = scene_.tw.component<platform::physics::RigidBody>("/Bus1");
        body.set_velocity({});
        body.set_angular_velocity({});
        bus().set_input({});
        scene_.tw.step_seconds(1.0);  // settles on its wheels
    }
    // Drives at about `kmh` (negative: backwards) for `seconds`, steering `steer`.
    void drive_at(float kmh, double seconds, float steer = 0) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            const float speed = bus().speed_kmh();
            DrivingInput input;
            input.steer = steer;
            input.throttle = kmh > 0 ? (speed < kmh ? 0.6f : 0.0f) : (speed > kmh ? -0.6f : 0.0f);
            bus().set_input(input);
            scene_.tw.step();
        }
    }
    // Whether the bus body, as it stands and shrunk by `slack` metres all round, lies on the
    // level's road (its stretches, corners and cross streets).
    bool on_road(float slack) {
        const auto& t = bus_object().transform();
        const Vec3 c = t.position(), f = t.forward(), r = t.right();
        for (const float fz : {-1.0f, 1.0f}) {
            for (const float fx : {-1.0f, 1.0f}) {
                const Vec3 p = c + f * (fz * (kBusHalfLength - slack)) + r * (fx * (kBusHalfWidth - slack));
                const auto& pieces = level_->root->child("Road")->children();
                if (std::none_of(pieces.begin(), pieces.end(), [&](const Object* piece) {
                        const auto* paint = piece->get_component<platform::render::MeshRenderer>();
                        return paint && Footprint::of(*paint).contains({p.x, p.z});
                    }))
                    return false;
            }
        }
        return true;
    }
    // What of the level, other than its road, the bus body stands in.
    const Object* in_the_way() {
        const auto& t = bus_object().transform();
        std::vector<platform::physics::Collider*> hits;
        const Vec3 half{kBusHalfWidth, 1.3f, kBusHalfLength};
        physics_.overlap_box(t.position() + t.up() * 0.2f, half, t.rotation(), hits,
                             platform::physics::kAllLayers, false);
        const Object* road = level_->root->child("Road");
        for (const platform::physics::Collider* c : hits) {
            const Object& o = c->object();
            if (o.is_descendant_of(*level_->root) && !o.is_descendant_of(*road)) return &o;
        }
        return nullptr;
    }

private:
    GameplayWorld scene_;
    platform::physics::PhysicsWorld physics_{scene_.tw.world()};
    std::optional<app::LevelContent> level_;
    bool ok_ = false;
};

struct WallCase {
    const char* name;
    int mode;  // index into kModes
    int level;
    float along;  // metres ahead of the start marker; negative: before the end of the first straight
    float turn;   // degrees right of the road's heading
    float kmh;
    float steer = 0;
    bool backwards = false;  // placed facing the road's start, on its centre line
};

class DrivingIntoAWall : public ::testing::TestWithParam<WallCase> {};

// The bus meets the wall at the case's speed and keeps pushing for a while, then brakes: it stays
// on the road, comes to rest upright and still, and backs away freely.
TEST_P(DrivingIntoAWall, StopsCleanlyAndDrivesAway) {
    const WallCase& c = GetParam();
    LaunchedLevel run(kModes[c.mode], c.level);
    ASSERT_TRUE(run.ok());
    const Footprint road = run.first_road();
    const auto span = [](Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const float half_width = span(road.corners[0], road.corners[1]) / 2;
    // How far the first stretch reaches ahead of the marker (its far end covers the corner).
    const Vec3 marker = run.level().marker->transform().position();
    const Vec3 ahead = run.level().marker->transform().forward();
    float reach = 0;
    for (const Vec2 p : road.corners)
        reach = std::max(reach, (p.x - marker.x) * ahead.x + (p.y - marker.z) * ahead.z);
    const float along = c.along >= 0 ? c.along : reach - half_width + c.along;
    // Off the centre line towards the wall it faces, its nose 1.5 m from the edge.
    const float rad = std::abs(c.turn) / kRadToDeg;
    const float side = c.turn > 0 ? 1.0f : c.turn < 0 ? -1.0f : 0.0f;
    const float across =
        side * (half_width - 1.5f - kBusHalfLength * std::sin(rad) - kBusHalfWidth * std::cos(rad));
    run.place_bus(along, across, c.backwards ? 180 : c.turn);
    ASSERT_TRUE(run.on_road(0)) << "the case starts the bus off the road";
    ASSERT_EQ(run.in_the_way(), nullptr) << "the case starts the bus in " << run.in_the_way()->path();

    run.drive_at(c.kmh, 6, c.steer);
    EXPECT_TRUE(run.on_road(0.1f)) << "the bus went through the road's edge";

    // Braked to rest: upright, and not shaking on whatever it leans on.
    run.bus().set_input({.brake = 1});
    run.tw().step_seconds(1.0);
    const auto& t = run.bus_object().transform();
    const Vec3 rest = t.position();
    float most_moved = 0, most_roll = 0, most_pitch = 0;
    for (int frame = 0; frame < 60; ++frame) {
        run.tw().step();
        most_moved = std::max(most_moved, distance(t.position(), rest));
        most_roll = std::max(most_roll, std::abs(degrees_above_level(t.right())));
        most_pitch = std::max(most_pitch, std::abs(degrees_above_level(t.forward())));
    }
    EXPECT_LT(most_roll, 3.0f) << "tilted against the wall";
    EXPECT_LT(most_pitch, 3.0f);
    EXPECT_LT(most_moved, 0.03f) << "jittering at rest";

    // And it backs away from the wall.
    run.drive_at(-8, 3);
    EXPECT_GT(distance(t.position(), rest), 2.0f) << "could not drive away";
    EXPECT_LT(std::abs(degrees_above_level(t.right())), 3.0f);
}

// Offroad Parking 3 has its lake left of the first straight, behind the wall.
// Level 1 of each mode (each turns right first): its first straight, into the right-hand wall;
// the road's start wall, backwards; and turning in too early, against the inside of the corner.
INSTANTIATE_TEST_SUITE_P(EveryMode, DrivingIntoAWall,
                         ::testing::Values(WallCase{"PassengerEdge", 0, 1, 20, 25, 8},
                                           WallCase{"CityEdge", 1, 1, 20, 25, 8},
                                           WallCase{"CityStartWall", 1, 1, 4, 0, 10, 0, true},
                                           WallCase{"CityCornerCut", 1, 1, -16, 0, 6, 1},
                                           WallCase{"NightEdge", 2, 1, 20, 25, 8},
                                           WallCase{"OffroadEdge", 3, 1, 20, 25, 8},
                                           WallCase{"OffroadWaterSide", 3, 3, 28, -20, 8},
                                           WallCase{"MultiplayerEdge", 4, 1, 20, 25, 8},
                                           WallCase{"ChallengeEdge", 5, 1, 30, 25, 8},
                                           WallCase{"ChallengeCornerCut", 5, 1, -16, 0, 6, 1},
                                           WallCase{"ChallengeStartWall", 5, 1, 4, 0, 10, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bus that gets into a passenger level's water ends the level a second later, as the game-over
// zone over the water has it: the fail panel shows and the game stops and falls silent.
TEST(WaterOfAPassengerLevel, EndsTheLevel) {
    for (const int n : {4, 8}) {  // the two levels with water
        SCOPED_TRACE("level " + std::to_string(n));
        LaunchedLevel run(kModes[0], n);
        ASSERT_TRUE(run.ok());
        const Object* water = nullptr;
        for (const Object* o : run.level().root->child("Scenery")->children()) {
            if (o->child("GameOverZone")) water = o;
        }
        ASSERT_NE(water, nullptr) << "no water with a game-over zone";
        const Object& failed = run.tw().at("/Canvas/LevelFailed");
        ASSERT_FALSE(failed.active_self());
        run.bus_object().transform().set_position(water->transform().position() + Vec3{0, 1.5f, 0});
        run.tw().step_seconds(0.5);
        EXPECT_FALSE(failed.active_self()) << "the zone waits a second";
        run.tw().step_seconds(1.0);
        EXPECT_TRUE(failed.active_self());
        EXPECT_FLOAT_EQ(run.tw().world().time().time_scale, 0);
        EXPECT_FLOAT_EQ(run.tw().audio().master_volume(), 0);
    }
}

}  // namespace
}  // namespace content_test
