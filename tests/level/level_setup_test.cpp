// Level setup: for every member and level, exactly that level's content is shown, the chosen
// vehicle stands on the level's start marker painted in the garage colour with the camera on it;
// lighting, weather, free drive and the passenger stop triggers follow their rules.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game_statics.hpp"
#include "garage/player_scroller.hpp"
#include "level/managelevel.hpp"
#include "level/register_types.hpp"
#include "platform/physics/follow_camera.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/register_types.hpp"
#include "platform/render/render_settings.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"
#include "world/headlights.hpp"

namespace level {
namespace {

using platform::test::TestWorld;

// Generates a complete gameplay scene for a setup component, sets the level static and the stored
// vehicle choice before loading it, lets the setup's short start wait pass and reads the result
// from the world. The table of members drives the sweep over every level, and other tests pick
// rows by index, so the order of its rows matters. Statics are reset around each test, but the
// store and the render settings carry over from one load to the next within a test.
struct Member {
    const char* type;
    std::int32_t* level;
    int levels;
    bool reread;
};

const Member kMembers[] = {
    {"managelevel", &progress::sceneManager::level, 20, false},
    {"managelevel1", &progress::sceneManager1::levels, 36, true},
    {"managelevel2", &progress::sceneManager2::levelss, 10, true},
    {"managelevel3", &progress::sceneManager3::leveled, 10, false},
    {"managelevel4", &progress::sceneManager4::leveled, 36, true},
    {"managelevel5", &progress::sceneManager5::levels, 15, true},
};

// A gameplay scene for a member: roots L1..Ln under /All, markers ref1..refn, six vehicles
// (vehicle 4 without a "MainBody"), a follow camera, and the member's own extras.
std::string level_scene(const Member& m, const std::string& extra_fields = "") {
    // Separators differ by place: roots and markers start their arrays, so their first entry has
    // no comma, while level fields and buses follow earlier entries and always begin with one.
    std::string fields, roots, markers, buses;
    for (int k = 1; k <= m.levels; ++k) {
        fields += fmt::format(R"(, "L{0}": "/All/L{0}", "ref{0}": "/Markers/ref{0}")", k);
        roots += fmt::format(R"({}{{ "name": "L{}", "active": false }})", k > 1 ? "," : "", k);
        // Every marker gets its own position and heading, so a vehicle at the wrong one is
        // noticed: level 4 is at (40, 0, -20), turned by 28.
        markers += fmt::format(R"({}{{ "name": "ref{}", "position": [{}, 0, {}], "euler": [0, {}, 0] }})",
                               k > 1 ? "," : "", k, 10 * k, -5 * k, 7 * k);
    }
    std::string bus_refs;
    for (int v = 1; v <= 6; ++v) {
        bus_refs += fmt::format(R"({}"/Bus{}")", v > 1 ? "," : "", v);
        const char* body = v == 4 ? "Chassis" : "MainBody";
        // The body material is second in the list, which is the index body_colour reads. All six
        // vehicles name the same materials, so paint leaking through a shared one can be detected.
        buses += fmt::format(
            R"(, {{ "name": "Bus{}", {}"children": [ {{ "name": "{}", "components": [ {{ "type": "MeshRenderer", "mesh": "box", "materials": ["Glass", "BusJism"] }} ] }} ] }})",
            v, v == 2 ? R"("tag": "bus", )" : "", body);
    }
    // Extra fields land inside the setup component, after its level and marker fields, so they
    // must begin with a comma. Inserted text is not scanned for braces again.
    return fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Setup", "components": [ {{ "type": "{}", "allLevels": "/All", "Bus": [{}]{}{} }} ] }},
        {{ "name": "All", "children": [ {} ] }},
        {{ "name": "Markers", "children": [ {} ] }},
        {{ "name": "Camera", "components": [ {{ "type": "FollowCamera" }} ] }},
        {{ "name": "Rain", "active": false }}, {{ "name": "Snow", "active": false }},
        {{ "name": "Instructions", "active": false }}{} ] }})",
                       m.type, bus_refs, fields, extra_fields, roots, markers, buses);
}

class LevelSetupTest : public ::testing::Test {
protected:
    LevelSetupTest() {
        reset();
        platform::physics::register_types(tw.registry());
        platform::render::register_types(tw.registry());
        register_types(tw.registry());
    }
    ~LevelSetupTest() override { reset(); }
    static void reset() { game::reset_statics(); }
    // The level must be set before the load, as the setup reads it when it starts. The 0.2 s step
    // is longer than the start wait. A failed assertion here leaves only this helper, and the
    // calling test carries on.
    void run(const Member& m, int level, const std::string& extra = "") {
        *m.level = level;
        ASSERT_TRUE(tw.load(level_scene(m, extra), m.type));
        tw.step_seconds(0.2);
    }
    bool active(const std::string& path) { return tw.at(path).active_self(); }
    // Works only for vehicles with a "MainBody" child, so not for vehicle 4. It reads the
    // materials actually drawn, where a colour change for one renderer shows up.
    platform::Color body_colour(int vehicle) {
        auto& renderer =
            tw.component<platform::render::MeshRenderer>(fmt::format("/Bus{}/MainBody", vehicle));
        return renderer.drawn_materials()[1]->color;
    }

    TestWorld tw;
};

TEST_F(LevelSetupTest, EveryMemberSetsUpEveryLevel) {
    // The garage colour uses channels from 0 to 255 and the material 0 to 1, so 255 must arrive as
    // 1.0 and 51 as 0.2.
    garage::PlayerScroller::CarColor = {255, 0, 51, 255};
    for (const Member& m : kMembers) {
        for (int level = 1; level <= m.levels; ++level) {
            // Despite its name, this key holds the number of the chosen vehicle, counted from 1;
            // the paint comes from CarColor. Vehicle 3 has no "bus" tag, so the members that look
            // vehicles up by tag must place an untagged choice too.
            tw.store().set_int("Color", 3);
            run(m, level);
            for (int k = 1; k <= m.levels; ++k) {
                ASSERT_EQ(active(fmt::format("/All/L{}", k)), k == level)
                    << m.type << " level " << level << " root " << k;
            }
            const auto& bus = tw.at("/Bus3").transform();
            ASSERT_EQ(bus.position(), (platform::Vec3{10.0f * level, 0, -5.0f * level}))
                << m.type << " " << level;
            for (int v = 1; v <= 6; ++v) ASSERT_EQ(active(fmt::format("/Bus{}", v)), v == 3);
            EXPECT_EQ(tw.component<platform::physics::FollowCamera>("/Camera").target(), &tw.at("/Bus3"));
            const platform::Color c = body_colour(3);
            EXPECT_FLOAT_EQ(c.r, 1.0f);
            EXPECT_FLOAT_EQ(c.b, 0.2f);
        }
    }
}

// Green has no red in it, so if painting vehicle 1 changed the shared material, vehicle 5 would
// lose its red of 1.0.
TEST_F(LevelSetupTest, OnlyThisRenderersBodyMaterialIsPainted) {
    garage::PlayerScroller::CarColor = {0, 255, 0, 255};
    tw.store().set_int("Color", 1);
    run(kMembers[3], 1);
    EXPECT_FLOAT_EQ(body_colour(1).g, 1.0f);
    EXPECT_FLOAT_EQ(body_colour(5).r, 1.0f) << "the shared material of other vehicles is untouched";
}

TEST_F(LevelSetupTest, NoCapturedColourKeepsTheVehiclesOwnPaint) {
    tw.store().set_int("Color", 1);
    run(kMembers[3], 1);
    const platform::Color c = body_colour(1);
    EXPECT_FLOAT_EQ(c.a, 1.0f) << "not painted with the empty colour";
    EXPECT_FLOAT_EQ(c.r, 1.0f);
}

TEST_F(LevelSetupTest, OutOfRangeOrMissingChoiceMeansVehicleOne) {
    // Valid choices are 1 to 6, so these values lie just below the range, just above it and below
    // zero. Each one falls back to vehicle 1 on the marker of level 4.
    for (int stored : {0, 7, -1}) {
        tw.store().set_int("Color", stored);
        run(kMembers[3], 4);
        EXPECT_TRUE(active("/Bus1")) << stored;
        EXPECT_EQ(tw.at("/Bus1").transform().position(), (platform::Vec3{40, 0, -20})) << stored;
    }
}

// Vehicle 4 has its renderer under "Chassis", so the search for a body finds nothing. That may
// skip the paint but not the steps after it: the bus still reaches the marker and the level root
// is shown.
TEST_F(LevelSetupTest, VehicleWithoutBodyRendererIsLeftUnpaintedAndStillPlaced) {
    tw.store().set_int("Color", 4);
    run(kMembers[3], 2);
    EXPECT_EQ(tw.at("/Bus4").transform().position(), (platform::Vec3{20, 0, -10}));
    EXPECT_TRUE(active("/All/L2"));
}

TEST_F(LevelSetupTest, LevelOutsideTheMembersRangeSetsUpNothing) {
    tw.store().set_int("Color", 1);
    // Level 11 is one past this member's ten. Vehicle 1 has no position in the scene, so finding
    // it at the origin means it was not moved.
    run(kMembers[2], 11);
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(active(fmt::format("/All/L{}", k)));
    EXPECT_EQ(tw.at("/Bus1").transform().position(), (platform::Vec3{}));
}

TEST_F(LevelSetupTest, MembersThatRereadByTagMoveTheTaggedVehicle) {
    tw.store().set_int("Color", 2);  // Bus2 carries the tag "bus"
    run(kMembers[1], 5);
    EXPECT_EQ(tw.at("/Bus2").transform().position(), (platform::Vec3{50, 0, -25}));
    auto& setup = tw.component<managelevel1>("/Setup");
    // The lookup by tag replaces all six entries with the one tagged bus, so whatever index the
    // choice gives leads to the same vehicle.
    for (const auto& entry : setup.Bus) EXPECT_EQ(entry.get(), &tw.at("/Bus2"));
}

TEST_F(LevelSetupTest, NightLevelsAndDayLevels) {
    struct Case {
        const Member& member;
        int level;
        bool night;
    };
    const Case cases[] = {{kMembers[2], 2, true},
                          {kMembers[2], 3, false},
                          {kMembers[0], 12, true},
                          {kMembers[0], 11, false},
                          {kMembers[3], 2, false}};
    for (const Case& c : cases) {
        auto* settings = tw.world().services().render;
        // The settings belong to the world and outlast a load. Without this reset and the cleared
        // skybox, a night row would leave its sky behind for the day row that follows.
        settings->reset();
        settings->skybox = nullptr;
        // Comparing addresses works because the row holds a reference into kMembers; a copied
        // member would never match.
        const bool has_night = &c.member != &kMembers[3];
        run(c.member, c.level, has_night ? R"(, "night": "NightSky")" : "");
        const platform::Color expected = c.night ? platform::Color{0, 0, 0, 1} : platform::Color{1, 1, 1, 1};
        EXPECT_EQ(settings->ambient_color, expected) << c.member.type << " " << c.level;
        EXPECT_EQ(settings->skybox != nullptr, c.night) << c.member.type << " " << c.level;
    }
}

TEST_F(LevelSetupTest, ScenesWithTheirOwnLightingKeepIt) {
    auto* settings = tw.world().services().render;
    // Set before the load to a colour that is neither the day white nor the night black, so any
    // write by the setup would be seen.
    settings->ambient_color = {0.2f, 0.3f, 0.4f, 1};
    run(kMembers[1], 3);
    EXPECT_EQ(settings->ambient_color, (platform::Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(LevelSetupTest, PassengerExtras) {
    // Trigger sets: vehicle 3 shows its own two sets and leaves the others as they are.
    const std::string sets =
        R"(, "PickCube1": ["/P1"], "dropcube1": ["/D1"], "PickCube2": ["/P2"], "dropcube2": ["/D2"],
             "PickCube3": ["/P3"], "drobcube3": ["/D3"], "LvlInstr": "/Instructions")";
    auto scene_with_sets = [&] {
        std::string s = level_scene(kMembers[0], sets);
        // The last closing bracket ends the object list, so the extra objects go in just before
        // it. Set 3 starts hidden and the others visible, which makes both showing and hiding
        // observable.
        s.insert(s.rfind(']'), R"(, { "name": "P1" }, { "name": "D1" }, { "name": "P2" }, { "name": "D2" },
                                    { "name": "P3", "active": false }, { "name": "D3", "active": false })");
        return s;
    };
    tw.store().set_int("Color", 3);
    progress::sceneManager::level = 2;
    // Loads directly, because run() would build a scene without the added trigger objects. The
    // level static stays at 2 for all three loads in this test.
    ASSERT_TRUE(tw.load(scene_with_sets()));
    tw.step_seconds(0.2);
    EXPECT_TRUE(active("/P3"));
    EXPECT_TRUE(active("/D3"));
    EXPECT_TRUE(active("/P1"));
    EXPECT_TRUE(active("/P2"));
    EXPECT_TRUE(active("/Instructions"));
    EXPECT_TRUE(world::headlights::lightson) << "passenger level 2 turns the headlights on";
    tw.component<managelevel>("/Setup").Ok();
    EXPECT_FALSE(active("/Instructions"));

    // Vehicle 1 hides the second trigger set, whereas vehicle 3 left it visible in the load
    // before.
    tw.store().set_int("Color", 1);
    ASSERT_TRUE(tw.load(scene_with_sets()));
    tw.step_seconds(0.2);
    EXPECT_FALSE(active("/P2"));
    EXPECT_FALSE(active("/D2"));

    // A static that must be set before the load. It hides the shared parent of the level roots,
    // while placement still uses the marker of level 2.
    managelevel::free = true;
    ASSERT_TRUE(tw.load(scene_with_sets()));
    tw.step_seconds(0.2);
    EXPECT_FALSE(active("/All")) << "free drive hides the level content";
    EXPECT_EQ(tw.at("/Bus1").transform().position(), (platform::Vec3{20, 0, -10}))
        << "but still places the bus";
}

// Rain and snow are decided separately: level 2 has both, 6 only rain, 3 only snow and 11 neither.
// Both objects are inactive in each newly loaded scene, so one row cannot affect the next.
TEST_F(LevelSetupTest, NightParkingWeatherByLevel) {
    const std::string weather = R"(, "Particale": "/Rain", "Snow": "/Snow")";
    // Snow on the setup's own levels and on the night storm's (2, 3, 4).
    for (auto [level, rain, snow] :
         {std::tuple{2, true, true}, std::tuple{3, false, true}, std::tuple{10, false, true},
          std::tuple{8, false, true}, std::tuple{11, false, false}, std::tuple{6, true, false}}) {
        run(kMembers[4], level, weather);
        EXPECT_EQ(active("/Rain"), rain) << level;
        EXPECT_EQ(active("/Snow"), snow) << level;
    }
}

TEST_F(LevelSetupTest, LevelOneIsLoggedAndTheSetupWaitsItsStartTime) {
    platform::test::LogCapture log(platform::log::Level::info);
    progress::sceneManager1::levels = 1;
    // Does not use run(), whose 0.2 s step would go past the wait this test measures. Five steps
    // of a sixtieth of a second are too few and seven are enough, so the setup acts between about
    // 0.083 and 0.117 s.
    ASSERT_TRUE(tw.load(level_scene(kMembers[1])));
    tw.step(5);  // 0.083 s: still waiting
    EXPECT_FALSE(active("/All/L1"));
    tw.step(2);
    EXPECT_TRUE(active("/All/L1"));
    EXPECT_EQ(log.count_containing("Level1"), 1u);
}

}  // namespace
}  // namespace level
