// Water scenes: the underwater fog switch and its set-up, projector matrices, the keyboard boat
// and the tilt turntable.
#include <gtest/gtest.h>

#include "platform/render/render_settings.hpp"
#include "world/boat_and_turntable.hpp"
#include "world/projector_matrix.hpp"
#include "world/transform_matrices.hpp"
#include "world/underwater.hpp"
#include "world/underwater_post_effects.hpp"
#include "world_fixture.hpp"

namespace world::test {
namespace {

using platform::Vec3;
using platform::render::FogMode;

// The render settings are the world's own service, so a test sees here what the components write
// during a step.
class WaterTest : public WorldFixture {
protected:
    platform::render::RenderSettings& render() { return *tw.world().services().render; }
};

TEST_F(WaterTest, FogSwitchesExactlyWhenTheCameraCrossesTheWaterLevel) {
    load(R"({ "name": "Camera", "position": [0, 5, 0], "components": [ { "type": "Underwater",
                 "UnderwaterLevel": 2, "FogDensity": 0.2 } ] })");
    auto& r = render();
    // The scene's fog is set after loading but before the first step. These are the values the
    // loop expects back whenever the camera is out of the water.
    r.fog = false;
    r.fog_color = {0.5f, 0.6f, 0.7f, 1};
    r.fog_density = 0.003f;
    r.fog_mode = FogMode::linear;
    tw.step();
    platform::Transform& camera = tw.at("/Camera").transform();
    // Only a height strictly below the level of 2 counts as under water. The path reaches exactly
    // 2 once from above and once from below, so the result must not depend on the direction of the
    // crossing.
    const struct {
        float height;
        bool under;
    } path[] = {{5, false}, {2.001f, false}, {2, false}, {1.999f, true}, {-3, true}, {2, false}, {8, false}};
    for (const auto& p : path) {
        camera.set_position({0, p.height, 0});
        tw.step();
        EXPECT_EQ(r.fog, p.under) << "at " << p.height;
        if (p.under) {
            // The scene gives the component a level and a density but no colour, so this is the
            // component's default colour.
            EXPECT_EQ(r.fog_color, (platform::Color{0, 0.4f, 0.7f, 1}));
            EXPECT_FLOAT_EQ(r.fog_density, 0.2f);
            EXPECT_EQ(r.fog_mode, FogMode::exponential);
        } else {
            EXPECT_EQ(r.fog_color, (platform::Color{0.5f, 0.6f, 0.7f, 1})) << "the scene's fog is back";
            EXPECT_FLOAT_EQ(r.fog_density, 0.003f);
            EXPECT_EQ(r.fog_mode, FogMode::linear);
            // The test never sets a fog start. Above the water it is expected to be -300.
            EXPECT_FLOAT_EQ(r.fog_start, -300);
        }
    }
}

TEST_F(WaterTest, SetUpFitsTheMainCameraEachTimeItIsEnabled) {
    load(
        R"({ "name": "Cam", "tag": "MainCamera", "position": [1, 10, 1], "components": [ { "type": "Camera" } ] },
            { "name": "Surface", "position": [0, 3.5, 0], "components": [ { "type": "UnderwaterPostEffects",
                "FogDensity": 0.07 } ] })");
    tw.step();
    platform::Object& cam = tw.at("/Cam");
    platform::Object* target = cam.child("SunShaftTarget");
    ASSERT_NE(target, nullptr);
    // The target hangs under the tagged camera, so this offset is local to it and does not contain
    // the camera's own position of (1, 10, 1).
    EXPECT_EQ(target->transform().local_position(), (Vec3{0, 7, 10}));
    auto* fog = cam.get_component<Underwater>();
    ASSERT_NE(fog, nullptr);
    // The level is the height of the surface object, 3.5, while the density is passed on from the
    // set-up component's field.
    EXPECT_FLOAT_EQ(fog->UnderwaterLevel, 3.5f);
    EXPECT_FLOAT_EQ(fog->FogDensity, 0.07f);
    EXPECT_NEAR(fog->FogColor.g, 190 / 255.0f, 1e-6);
    EXPECT_EQ(fog->FogMode, FogMode::exponential);

    // Set-up runs on each enable and adds a new target and a new switch beside the earlier ones,
    // so one disable and enable brings both counts to 2.
    auto& setup = tw.component<UnderwaterPostEffects>("/Surface");
    setup.set_enabled(false);
    setup.set_enabled(true);
    EXPECT_EQ(cam.children().size(), 2u) << "another target";
    int switches = 0;
    // get_component returns a single match, so counting the switches means walking the whole
    // component list.
    for (const auto& c : cam.components()) switches += dynamic_cast<Underwater*>(c.get()) != nullptr;
    EXPECT_EQ(switches, 2) << "another switch";
}

class ProjectorTest : public WaterTest {
protected:
    // The result is null until a matrix has been fed under that name, which is how the tests tell
    // "never written" from "written once".
    const platform::Mat4* fed(const char* name) { return render().globals.find_matrix(name); }
    platform::Mat4 expected(const char* projector) {
        // Read from right to left: a point in the water's local space goes to world space, then
        // into the projector's local space.
        return world_to_local(tw.at(projector).transform()) * local_to_world(tw.at("/Water").transform());
    }
};

// There are two names but one projector, so only index 0 forms a pair and the second name gets no
// matrix.
TEST_F(ProjectorTest, FeedsOnePairPerIndexUpToTheShorterArray) {
    load(
        R"({ "name": "Water", "position": [1, 2, 3], "scale": [2, 1, 2], "components": [ { "type": "ProjectorMatrix",
                 "GlobalMatrixNames": ["_Caustic", "_Shadow"], "ProjectiveTranforms": ["/Projector"] } ] },
            { "name": "Projector", "position": [0, 10, 0], "euler": [90, 0, 0] })");
    tw.step();
    ASSERT_NE(fed("_Caustic"), nullptr);
    EXPECT_EQ(*fed("_Caustic"), expected("/Projector"));
    EXPECT_EQ(fed("_Shadow"), nullptr) << "a name without a projector is left alone";
    // Moving the water changes the expected product, so a matrix left over from the first frame
    // would fail the comparison below.
    tw.at("/Water").transform().set_position({5, 2, 3});
    tw.step();
    EXPECT_EQ(*fed("_Caustic"), expected("/Projector")) << "updated every frame";
}

TEST_F(ProjectorTest, UpdatesOnceOnStartOrNeverWhenItMayNot) {
    load(R"({ "name": "Water", "components": [ { "type": "ProjectorMatrix", "UpdateOnStart": true,
                 "GlobalMatrixNames": ["_Once"], "ProjectiveTranforms": ["/Projector"] },
               { "type": "ProjectorMatrix", "CanUpdate": false,
                 "GlobalMatrixNames": ["_Never"], "ProjectiveTranforms": ["/Projector"] } ] },
            { "name": "Projector", "position": [0, 4, 0] })");
    tw.step();
    // Kept by value, because calling expected() again after the water moves would give a different
    // matrix.
    const platform::Mat4 first = expected("/Projector");
    EXPECT_EQ(*fed("_Once"), first);
    EXPECT_EQ(fed("_Never"), nullptr);
    tw.at("/Water").transform().set_position({7, 0, 0});
    tw.step();
    EXPECT_EQ(*fed("_Once"), first) << "computed on the first frame only";
}

TEST_F(WaterTest, BoatKeysFollowTheirPressAndRelease) {
    load(R"({ "name": "Boat", "components": [ { "type": "BoatSimulator" } ] })");
    tw.step();
    auto& boat = tw.component<BoatSimulator>("/Boat");
    press(platform::KeyCode::w, true);
    press(platform::KeyCode::d, true);
    tw.step();
    EXPECT_TRUE(boat.keyPressedW && boat.keyPressedD);
    EXPECT_FALSE(boat.keyPressedA || boat.keyPressedS);
    // No new key event arrives during these steps, so the flag has to hold from the press until
    // the release.
    tw.step(5);
    EXPECT_TRUE(boat.keyPressedW) << "held";
    press(platform::KeyCode::w, false);
    tw.step();
    EXPECT_FALSE(boat.keyPressedW);
    EXPECT_TRUE(boat.keyPressedD);
}

// The tilt sets a turning rate, not an angle: thirty tilted steps add up to a rotation, and ten
// level steps must leave it exactly unchanged.
TEST_F(WaterTest, TurntableTurnsWithTheSidewaysTilt) {
    load(R"({ "name": "Table", "components": [ { "type": "TiltAround", "speed": 2 } ] })");
    tw.step();
    tw.input().acceleration.x = 0.5f;
    tw.step(30);
    const platform::Quat q = tw.at("/Table").transform().rotation();
    EXPECT_GT(q.y, 0.1f);
    tw.input().acceleration.x = 0;
    tw.step(10);
    EXPECT_EQ(tw.at("/Table").transform().rotation(), q) << "level: it stays where it is";
}

}  // namespace
}  // namespace world::test
