// The driving screen's scripts: engine start, pause, lights, indicators, gear, steering modes,
// camera switch and the respawner.
#include <gtest/gtest.h>

#include "platform/anim/legacy_animation.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/steering_settings.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "progress/scene_manager.hpp"
#include "world/carlights.hpp"
#include "world/carstart.hpp"
#include "world/change_control.hpp"
#include "world/changecam.hpp"
#include "world/cs_prefeb_make.hpp"
#include "world/gearmanager.hpp"
#include "world/headlights.hpp"
#include "world/indicator.hpp"
#include "world/pause_script.hpp"
#include "world/touch_driving.hpp"
#include "world/vehicle_nitro.hpp"
#include "world_fixture.hpp"

namespace world::test {
namespace {

using platform::KeyCode;
using platform::physics::SteeringSettings;

class ControlsTest : public WorldFixture {};

// Shared by the engine tests and the sound cases further down. The carstart entry gives its clip
// and audio source; DrivingCanvas is the object it holds back, though no field here points to it.
constexpr const char* kEngineScene = R"(
    { "name": "DrivingCanvas" },
    { "name": "StartEngine", "components": [ { "type": "AudioSource" },
        { "type": "carstart", "impact": "engine", "audio": "/StartEngine#AudioSource" } ] } )";

TEST_F(ControlsTest, EngineStartHoldsBackTheControlsUntilPressedThenBringsThemBack) {
    load(kEngineScene);
    auto& start = tw.component<carstart>("/StartEngine");
    tw.step_seconds(0.15);
    EXPECT_TRUE(active("/DrivingCanvas"));
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    tw.step_seconds(0.05);
    EXPECT_FALSE(active("/DrivingCanvas")) << "held back 0.16 s after the first frame";
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    tw.step_seconds(10);
    EXPECT_FALSE(active("/DrivingCanvas")) << "never pressed: still silent and without controls";
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);

    // The test calls the press handler directly. Volume, sound and scale change inside the call,
    // before another frame runs.
    start.start1();
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(tw.sound().played().empty());
    EXPECT_EQ(tw.sound().played().back().clip, "engine");
    EXPECT_FLOAT_EQ(tw.sound().played().back().volume, 0.7f);
    // The button vanishes by scale and not by deactivation: it stays active for the half second
    // until the controls are back.
    EXPECT_EQ(tw.at("/StartEngine").transform().local_scale(), (platform::Vec3{0, 0, 0}));
    tw.step_seconds(0.45);
    EXPECT_FALSE(active("/DrivingCanvas"));
    EXPECT_TRUE(active("/StartEngine"));
    tw.step_seconds(0.1);
    EXPECT_TRUE(active("/DrivingCanvas")) << "shown half a second after the press";
    EXPECT_FALSE(active("/StartEngine")) << "the button removes itself";
}

TEST_F(ControlsTest, EngineStartedBeforeTheHoldBackIsNotUndoneByIt) {
    load(kEngineScene);
    // Two frames are about 0.03 s, so the press comes before the hold-back at 0.16 s. The second
    // that follows runs past both that moment and the half-second delay, so a hold-back still
    // carried out would show as a hidden canvas or a volume of 0.
    tw.step(2);
    tw.component<carstart>("/StartEngine").start1();
    tw.step_seconds(1);
    EXPECT_TRUE(active("/DrivingCanvas"));
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1) << "the level is not left silent";
}

TEST_F(ControlsTest, EngineStartKeepsTheSoundOffWhenThePlayerTurnedItOff) {
    // The settings' sound switch set the master volume to 0 before the level began.
    for (const bool pressed_early : {false, true}) {
        SCOPED_TRACE(pressed_early ? "pressed before the hold-back" : "pressed after it");
        // Set before load, since the script has to find the volume at 0 when the level begins.
        // Each round loads the scene anew.
        tw.audio().set_master_volume(0);
        load(kEngineScene);
        // Two frames end before the hold-back at 0.16 s; 30 frames, half a second, end after it.
        tw.step(pressed_early ? 2 : 30);
        tw.component<carstart>("/StartEngine").start1();
        tw.step_seconds(1);
        EXPECT_TRUE(active("/DrivingCanvas"));
        EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0) << "the engine start does not turn the sound back on";
    }
}

TEST_F(ControlsTest, PauseFreezesTimeAndSoundAndTheSecondPressRestoresThem) {
    // Neither value is the expected 1, so the checks after the first frame prove that the level's
    // start sets both.
    tw.world().time().time_scale = 0;
    tw.audio().set_master_volume(0.2f);
    load(R"({ "name": "Pause", "components": [ { "type": "PauseScript", "pausemenu": "/Menu" } ] },
            { "name": "Menu", "active": false })");
    tw.step();
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1) << "a level starts unpaused";
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    auto& pause = tw.component<PauseScript>("/Pause");
    pause.pause();
    EXPECT_TRUE(pause.paused);
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0.01f);
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    EXPECT_TRUE(active("/Menu"));
    const double before = tw.world().time().time;
    // step_seconds counts unscaled time: one second of frames moves the world's clock by 1 * 0.01
    // = 0.01 s.
    tw.step_seconds(1);
    EXPECT_NEAR(tw.world().time().time - before, 0.01, 1e-3) << "the world creeps at a hundredth";
    // The same method resumes, so a caller that wants one particular state has to look at `paused`
    // first.
    pause.pause();
    EXPECT_FALSE(pause.paused);
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1);
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    EXPECT_FALSE(active("/Menu"));
}

// The level's sound comes back the same way at each moment a level restores it (resumevolume on
// its first frame, the engine start, resuming from pause): to full volume, unless the player
// muted the game with the hub's sound switch; then the volume is left as it is.
TEST_F(ControlsTest, SoundComesBackInALevelOnlyWhileThePlayerHasNotMutedTheGame) {
    using Run = void (*)(platform::test::TestWorld&);
    // Lambdas without captures convert to the plain function pointer Run, so a new case must take
    // what it needs from the world passed in.
    const Run nothing = [](platform::test::TestWorld&) {};
    const Run engine_start = [](platform::test::TestWorld& w) {
        w.step_seconds(0.5);  // held back: silent
        w.component<carstart>("/StartEngine").start1();
    };
    const Run pause_and_resume = [](platform::test::TestWorld& w) {
        w.component<PauseScript>("/Pause").pause();
        w.component<PauseScript>("/Pause").pause();
    };
    const char* resume_scene = R"({ "name": "Resume", "components": [ { "type": "resumevolume" } ] })";
    const char* pause_scene =
        R"({ "name": "Pause", "components": [ { "type": "PauseScript", "pausemenu": "/Menu" } ] },
                                 { "name": "Menu", "active": false })";
    // `before` is the volume set ahead of load, `after` the one expected at the end. The 0.4 on
    // the first-frame rows tells the outcomes apart: 1 is restored, 0.4 is left alone, 0 is
    // silenced. On the muted engine and pause rows the script itself takes the volume from 1 to 0,
    // and it must stay there.
    struct Case {
        const char* what;
        const char* scene;
        Run run;
        bool muted;
        float before, after;
    } cases[] = {
        {"first frame, sound on", resume_scene, nothing, false, 0.4f, 1},
        {"first frame, muted: left as it is", resume_scene, nothing, true, 0.4f, 0.4f},
        {"engine start, sound on", kEngineScene, engine_start, false, 1, 1},
        {"engine start, muted", kEngineScene, engine_start, true, 1, 0},
        {"resuming from pause, sound on", pause_scene, pause_and_resume, false, 1, 1},
        {"resuming from pause, muted", pause_scene, pause_and_resume, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and independent of the scene, so it is set before load for the first
        // frame to see it.
        progress::sceneManager::mute = c.muted;
        tw.audio().set_master_volume(c.before);
        load(c.scene);
        tw.step();
        c.run(tw);
        // Runs past the engine's half-second delay, so a late change to the volume is caught too.
        tw.step_seconds(1);
        EXPECT_FLOAT_EQ(tw.audio().master_volume(), c.after);
    }
    // Static state outlives the fixture; left true it would mute the levels of tests run later in
    // the same process.
    progress::sceneManager::mute = false;
}

TEST_F(ControlsTest, HeadlightBeamsFollowTheLevelAndTheLightsButton) {
    const std::string scene = R"(
        { "name": "Lights", "components": [ { "type": "headlights" } ] },
        { "name": "BeamL", "components": [ { "type": "Light", "kind": "spot" }, { "type": "headlightmaNAGER" } ] },
        { "name": "BeamR", "components": [ { "type": "Light", "kind": "spot" }, { "type": "headlightmaNAGER" } ] })";
    // The scene is loaded again for each level, because the lights take their starting state from
    // the level number. The two beams must agree with the shared flag headlights::lightson.
    for (int level = 1; level <= 13; ++level) {
        progress::sceneManager::level = level;
        load(scene);
        tw.step();
        const bool night = level == 2 || level == 5 || level == 6 || level == 9 || level == 12;
        EXPECT_EQ(headlights::lightson, night) << "level " << level;
        for (const char* beam : {"/BeamL", "/BeamR"})
            EXPECT_EQ(tw.component<platform::render::Light>(beam).enabled(), night) << "level " << level;
    }
    // Level 9 starts with the lights on, so the press has to turn them off. The beams are read
    // after another step, which gives their scripts a frame to follow the flag.
    progress::sceneManager::level = 9;
    load(scene);
    tw.step();
    tw.component<headlights>("/Lights").lights();
    tw.step();
    EXPECT_FALSE(headlights::lightson);
    EXPECT_FALSE(tw.component<platform::render::Light>("/BeamL").enabled());
    EXPECT_FALSE(tw.component<platform::render::Light>("/BeamR").enabled());
}

// Two mirrored sides: `mi` and `PLayerMi` of one are `oi` and `Player0i` of the other, and
// `other1` points across. This crossing lets a press on one side stop the other, so a lamp renamed
// in one entry must be renamed in both.
class IndicatorTest : public ControlsTest {
protected:
    IndicatorTest() {
        // Both sides start with the animation disabled and the lamps inactive, so whatever is lit
        // later comes from a press.
        const char* blink = R"({ "type": "LegacyAnimation", "enabled": false }, { "type": "Image" })";
        load(std::string(R"({ "name": "Left", "components": [ )") + blink + R"(,
                { "type": "indicator", "m": "/Left", "other1": "/Right", "mi": "/Lamps/L1", "PLayerMi": "/Lamps/L2",
                  "oi": "/Lamps/R1", "Player0i": "/Lamps/R2" } ] },
            { "name": "Right", "components": [ )" +
             blink + R"(,
                { "type": "indicator", "m": "/Right", "other1": "/Left", "mi": "/Lamps/R1", "PLayerMi": "/Lamps/R2",
                  "oi": "/Lamps/L1", "Player0i": "/Lamps/L2" } ] },
            { "name": "Lamps", "children": [ { "name": "L1", "active": false }, { "name": "L2", "active": false },
                                             { "name": "R1", "active": false }, { "name": "R2", "active": false } ] })");
        tw.step();
    }
    bool blinking(const char* path) { return tw.component<platform::anim::LegacyAnimation>(path).enabled(); }
    indicator& side(const char* path) { return tw.component<indicator>(path); }
};

// One sequence of four presses, left, right, left, right, in which each press builds on the state
// the one before it left. Reordering them changes the expected values.
TEST_F(IndicatorTest, EachSideTogglesItsLampsAndTakesTheBlinkFromTheOther) {
    side("/Left").indi();
    EXPECT_TRUE(side("/Left").my);
    EXPECT_TRUE(blinking("/Left"));
    EXPECT_TRUE(active("/Lamps/L1") && active("/Lamps/L2"));
    EXPECT_FALSE(active("/Lamps/R1") || active("/Lamps/R2"));

    side("/Right").indi();
    EXPECT_TRUE(blinking("/Right"));
    EXPECT_FALSE(blinking("/Left"));
    EXPECT_TRUE(tw.component<platform::ui::Image>("/Left").enabled()) << "the stopped side keeps its picture";
    EXPECT_TRUE(active("/Lamps/R1") && active("/Lamps/R2"));
    EXPECT_FALSE(active("/Lamps/L1") || active("/Lamps/L2"));
    // `my` records the side's own presses and not what is lit: here the left side has `my` true
    // while its lamps are dark and its blink is off.
    EXPECT_TRUE(side("/Left").my) << "the other side keeps its own state";

    // Lighting the left side again from here takes two presses, this one to clear `my` and another
    // to set it.
    side("/Left").indi();  // the left script was still on: this press turns it off
    EXPECT_FALSE(side("/Left").my);
    EXPECT_FALSE(blinking("/Left"));
    EXPECT_FALSE(active("/Lamps/L1") || active("/Lamps/L2"));
    EXPECT_TRUE(active("/Lamps/R1")) << "turning one side off leaves the other side's lamps";

    side("/Right").indi();
    EXPECT_FALSE(side("/Right").my);
    EXPECT_FALSE(active("/Lamps/R1") || active("/Lamps/R2"));
}

// Lamps change by swapping their mesh's material between an ON and an OFF entry of the
// MaterialSet, beams by light intensity. The scene starts with all of them off. Materials are
// given by name, so a name changed in the set must change in the carlights entry and on the meshes
// too.
class CarLightsTest : public ControlsTest {
protected:
    CarLightsTest() {
        load(R"({ "name": "World", "components": [ { "type": "MaterialSet", "materials": [
                    { "name": "BrakeOn" }, { "name": "BrakeOff" }, { "name": "HeadOn" }, { "name": "HeadOff" },
                    { "name": "SignalOn" }, { "name": "SignalOff" } ] } ] },
            { "name": "Bus", "components": [ { "type": "carlights", "brakelights": "/Bus/Brake#MeshRenderer",
                "brakelightON": "BrakeOn", "brakelightOFF": "BrakeOff", "headlights": "/Bus/Head#MeshRenderer",
                "headlightsON": "HeadOn", "headlightsOFF": "HeadOff", "turnSignalLEFT": "/Bus/Left#MeshRenderer",
                "turnSignalRIGHT": "/Bus/Right#MeshRenderer", "turnsignalON": "SignalOn", "turnsignalOFF": "SignalOff",
                "spotlightLEFT": "/Bus/BeamL#Light", "spotlightRIGHT": "/Bus/BeamR#Light" } ],
              "children": [
                { "name": "Brake", "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["BrakeOff"] } ] },
                { "name": "Head", "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["HeadOff"] } ] },
                { "name": "Left", "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["SignalOff"] } ] },
                { "name": "Right", "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["SignalOff"] } ] },
                { "name": "BeamL", "components": [ { "type": "Light", "intensity": 0 } ] },
                { "name": "BeamR", "components": [ { "type": "Light", "intensity": 0 } ] } ] })");
        tw.step();
    }
    // Gives the name of the material being drawn. Each lamp mesh has a single material, hence slot
    // 0.
    std::string look(const char* path) {
        return tw.component<platform::render::MeshRenderer>(path).drawn_material(0)->name;
    }
    carlights& lights() { return tw.component<carlights>("/Bus"); }
};

TEST_F(CarLightsTest, KeysLightTheLampsAndTheRightSignalWinsOverTheLeft) {
    // A key is set before a step because the lamps are updated during a frame; read without the
    // step, they would still show the old state.
    press(KeyCode::down_arrow, true);
    tw.step();
    EXPECT_EQ(look("/Bus/Brake"), "BrakeOn");
    press(KeyCode::down_arrow, false);
    tw.step();
    EXPECT_EQ(look("/Bus/Brake"), "BrakeOff");

    press(KeyCode::alpha1, true);
    tw.step();
    EXPECT_EQ(look("/Bus/Head"), "HeadOn");
    EXPECT_FLOAT_EQ(tw.component<platform::render::Light>("/Bus/BeamL").intensity, 8);
    EXPECT_FLOAT_EQ(tw.component<platform::render::Light>("/Bus/BeamR").intensity, 8);
    // Both changes fall between two steps, so the script never sees keys 1 and 2 held together.
    press(KeyCode::alpha1, false);
    press(KeyCode::alpha2, true);
    tw.step();
    EXPECT_EQ(look("/Bus/Head"), "HeadOff");
    EXPECT_FLOAT_EQ(tw.component<platform::render::Light>("/Bus/BeamL").intensity, 0);

    press(KeyCode::left_arrow, true);
    tw.step();
    EXPECT_EQ(look("/Bus/Left"), "SignalOn");
    EXPECT_TRUE(lights().leftSignalON);
    // The left key is still held from above, so this is the case with both down; without a
    // priority both lamps would be lit.
    press(KeyCode::right_arrow, true);
    tw.step();
    EXPECT_EQ(look("/Bus/Right"), "SignalOn");
    EXPECT_EQ(look("/Bus/Left"), "SignalOff") << "both held: the right signal wins";
    EXPECT_TRUE(lights().rightSignalON);
    EXPECT_FALSE(lights().leftSignalON);
    // Both keys go up before the step. Releasing just the right one would let the held left key
    // light its signal again.
    press(KeyCode::left_arrow, false);
    press(KeyCode::right_arrow, false);
    tw.step();
    EXPECT_EQ(look("/Bus/Right"), "SignalOff");
    EXPECT_EQ(look("/Bus/Left"), "SignalOff");
    EXPECT_FALSE(lights().rightSignalON || lights().leftSignalON);
}

// A triangle wave with a period of one second: up from 0 to 1 in the first half, down again in the
// second. At t = 10.25 the fraction is 0.25, which gives 2 * 0.25 = 0.5. The samples after the
// first second catch a value that keeps growing or stops after one swing.
TEST(CarLightsBlink, GlowPingPongsOncePerSecond) {
    const struct {
        double t;
        float v;
    } cases[] = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.5}, {1, 0}, {1.5, 1}, {10.25, 0.5}};
    for (const auto& c : cases) EXPECT_NEAR(carlights::blink(c.t), c.v, 1e-5) << "t = " << c.t;
}

// Each row sets the two static flags, presses once and compares. From both off, presses lead to
// tilt, then wheel, then both off again. Both on is not part of that cycle and a press leaves it
// unchanged, so pressing cannot lead out of it.
TEST_F(ControlsTest, SteeringModeCyclesButtonsTiltWheelAndLeavesBothOnAlone) {
    load(R"({ "name": "Mode", "components": [ { "type": "ChangeControl" } ] })");
    auto& change = tw.component<ChangeControl>("/Mode");
    const struct {
        bool tilt, wheel;
        bool after_tilt, after_wheel;
    } cases[] = {{false, false, true, false},
                 {true, false, false, true},
                 {false, true, false, false},
                 {true, true, true, true}};
    for (const auto& c : cases) {
        SteeringSettings::tilt = c.tilt;
        SteeringSettings::wheel = c.wheel;
        change.ControlChnagers();
        EXPECT_EQ(SteeringSettings::tilt, c.after_tilt) << c.tilt << c.wheel;
        EXPECT_EQ(SteeringSettings::wheel, c.after_wheel) << c.tilt << c.wheel;
    }
    // Clears the both-on state of the last row, from which the three presses would not move.
    SteeringSettings::tilt = SteeringSettings::wheel = false;
    for (int i = 0; i < 3; ++i) change.ControlChnagers();
    EXPECT_EQ(SteeringSettings::mode(), platform::physics::SteeringMode::buttons)
        << "three presses: back to buttons";
}

TEST_F(ControlsTest, CameraSwitchCyclesBetweenTheTwoCameras) {
    load(
        R"({ "name": "Switch", "components": [ { "type": "changecam", "drivingCam": "/Drive", "orbitcam": "/Orbit",
                                                  "orbit": true } ] },
            { "name": "Drive" }, { "name": "Orbit", "active": false })");
    tw.step();
    auto& cam = tw.component<changecam>("/Switch");
    // The scene asks for `orbit` true, yet the first frame sets it to false, so the first press
    // leads to the orbit camera.
    EXPECT_FALSE(cam.orbit) << "the driving camera first";
    // Odd presses give the orbit camera and even ones the driving camera; four presses go through
    // the cycle twice. Checking both objects shows that one is active at a time.
    for (int press = 1; press <= 4; ++press) {
        cam.changecam1();
        const bool orbit = press % 2 == 1;
        EXPECT_EQ(cam.orbit, orbit);
        EXPECT_EQ(active("/Orbit"), orbit);
        EXPECT_EQ(active("/Drive"), !orbit);
    }
}

TEST_F(ControlsTest, GearShowsDriveOrReverseWithItsPedal) {
    // All four objects start active, so the first call has to hide D and Race, not merely show R
    // and Brake. No step is taken, since the change happens within the call.
    load(
        R"({ "name": "Gear", "components": [ { "type": "Gearmanager", "R": "/R", "D": "/D", "Brake": "/Brake",
                                                "Race": "/Race" } ] },
            { "name": "R" }, { "name": "D" }, { "name": "Brake" }, { "name": "Race" })");
    auto& gear = tw.component<Gearmanager>("/Gear");
    gear.backgear();
    EXPECT_TRUE(active("/R") && active("/Brake"));
    EXPECT_FALSE(active("/D") || active("/Race"));
    gear.forward();
    EXPECT_TRUE(active("/D") && active("/Race"));
    EXPECT_FALSE(active("/R") || active("/Brake"));
}

// The spawner keeps one copy at its own position and books its removal once. Booking one on each
// frame would leave about 30 pending removals after the 30 frames below instead of 1.
TEST_F(ControlsTest, RespawnerAsksOneRemovalPerCopyAndReplacesItAfterDeadTime) {
    load(R"({ "name": "Spawner", "position": [3, 0, 4], "components": [ { "type": "csPrefebMake",
                 "MakePrefeb": "/Template", "DeadTime": 1 } ] },
            { "name": "Template", "active": true })");
    tw.step();
    auto& spawner = tw.component<csPrefebMake>("/Spawner");
    // The Ref turns false once its object is gone, which is how the test sees the first copy end.
    // A plain pointer would dangle there.
    const platform::Ref<platform::Object> first = spawner._MakePrefeb;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &tw.at("/Spawner"));
    EXPECT_EQ(first->transform().position(), (platform::Vec3{3, 0, 4}));
    tw.step(30);
    EXPECT_EQ(tw.world().pending_timed_removals(), 1u) << "one pending removal, however many frames pass";
    EXPECT_EQ(spawner._MakePrefeb, first);
    // About 1.6 s since the start: past the first copy's one second and short of the second copy's
    // end, so one copy and one pending removal are expected.
    tw.step_seconds(1.1);
    EXPECT_FALSE(first) << "the first copy lived DeadTime seconds";
    EXPECT_TRUE(spawner._MakePrefeb) << "a new copy replaces the removed one";
    EXPECT_EQ(tw.world().pending_timed_removals(), 1u);
    EXPECT_EQ(tw.at("/Spawner").children().size(), 1u);
}

// The entry gives no DeadTime, so no removal is booked and the copy made at the start is still the
// single child after three seconds.
TEST_F(ControlsTest, RespawnerWithoutDeadTimeKeepsItsFirstCopy) {
    load(R"({ "name": "Spawner", "components": [ { "type": "csPrefebMake", "MakePrefeb": "/Template" } ] },
            { "name": "Template" })");
    tw.step_seconds(3);
    EXPECT_EQ(tw.world().pending_timed_removals(), 0u);
    EXPECT_EQ(tw.at("/Spawner").children().size(), 1u);
}

class NitroTest : public ControlsTest {
protected:
    // The physics types must be registered before load_car runs, as its scene names RigidBody.
    NitroTest() { platform::physics::register_types(tw.registry()); }
    // `mode` is spliced into the JSON as a bare number: 1 gives one velocity change per press, 0
    // an acceleration while the key is held. The car is turned by 90 degrees, so a boost along the
    // world's z axis instead of the car's own would not show in forward_speed(). The starting
    // speed is set after the step, along the car's forward axis.
    void load_car(const char* mode, float speed = 0) {
        load(std::string(R"({ "name": "Car", "euler": [0, 90, 0], "components": [
                { "type": "RigidBody", "mass": 1000, "use_gravity": false, "drag": 0 },
                { "type": "VehicleNitro", "mode": )") +
             mode + R"(, "value": 5 } ] })");
        tw.step();
        body().set_velocity(tw.at("/Car").transform().forward() * speed);
    }
    platform::physics::RigidBody& body() { return tw.component<platform::physics::RigidBody>("/Car"); }
    // Projects the velocity on the car's forward axis, so sideways motion does not count and
    // backward motion is negative.
    float forward_speed() { return platform::dot(body().velocity(), tw.at("/Car").transform().forward()); }
    platform::physics::PhysicsWorld physics_{tw.world()};
    // A member initialiser used to run add_system: the comma expression calls it and yields true.
    // Members are built in the order they are declared, so this must stay below physics_; it also
    // runs before the constructor's body and before a scene is loaded.
    bool added_ = (tw.runtime().add_system(physics_), true);
};

TEST_F(NitroTest, ImpulseCountsOnlyThePressFrame) {
    load_car("1");
    press(KeyCode::n, true);
    // With a value of 5, a boost on each of the 30 frames would give 150 instead of 5.
    tw.step(30);  // held for half a second
    EXPECT_NEAR(forward_speed(), 5, 0.05) << "one velocity change of `value` along the car's forward axis";
    // The key must be seen up for a frame; otherwise the next press would look like the first one
    // still held.
    press(KeyCode::n, false);
    tw.step();
    press(KeyCode::n, true);
    tw.step();
    EXPECT_NEAR(forward_speed(), 10, 0.1) << "a second press, a second boost";
}

TEST_F(NitroTest, AccelerationWhileHeldAndNoBoostAtTopSpeed) {
    load_car("0");
    press(KeyCode::n, true);
    // A frame adds 5 / 60, about 0.08, so the tolerance of 0.3 allows for a few frames more or
    // less.
    tw.step_seconds(1);
    EXPECT_NEAR(forward_speed(), 5, 0.3) << "5 units per second squared for a second";
    press(KeyCode::n, false);
    // Loads the car again, now at 51 and so above the limit; a boost would bring it to 56. The key
    // was released beforehand, so what follows is a new press.
    load_car("1", 51);
    press(KeyCode::n, true);
    tw.step(3);
    EXPECT_NEAR(forward_speed(), 51, 0.05) << "above 50 units per second: no boost";
}

class TouchDrivingTest : public ControlsTest {
protected:
    // Two pedals and two ways of steering feed one VehicleController. The steering groups are
    // separate objects, so one can be shown while the other is hidden. The slider is 200 wide and
    // runs from -1 to 1, so its middle means straight ahead.
    TouchDrivingTest() {
        platform::physics::register_types(tw.registry());
        load(R"({ "name": "Bus", "tag": "bus", "components": [ { "type": "VehicleController" } ] },
            { "name": "DrivingCanvas", "components": [ { "type": "Canvas" }, { "type": "TouchDriving",
                "race": "/DrivingCanvas/Race#Button", "brake": "/DrivingCanvas/Brake#Button",
                "left": "/DrivingCanvas/Buttons/Left#Button", "right": "/DrivingCanvas/Buttons/Right#Button",
                "wheel": "/DrivingCanvas/Wheel/Slider#Slider", "buttonSteering": "/DrivingCanvas/Buttons",
                "wheelSteering": "/DrivingCanvas/Wheel" } ], "children": [
              { "name": "Race", "components": [ { "type": "RectLayout" }, { "type": "Button" } ] },
              { "name": "Brake", "components": [ { "type": "RectLayout" }, { "type": "Button" } ] },
              { "name": "Buttons", "children": [
                  { "name": "Left", "components": [ { "type": "RectLayout" }, { "type": "Button" } ] },
                  { "name": "Right", "components": [ { "type": "RectLayout" }, { "type": "Button" } ] } ] },
              { "name": "Wheel", "children": [ { "name": "Slider", "components": [ { "type": "RectLayout",
                  "size_delta": [200, 40] }, { "type": "Slider", "min_value": -1, "max_value": 1 } ] } ] } ] })");
        tw.step();
    }
    platform::ui::Selectable& control(const char* path) { return tw.component<platform::ui::Button>(path); }
    // Reads the input held by the vehicle's controller, so these tests judge what the bus is told
    // and not how it moves.
    const platform::physics::DrivingInput& input() {
        return tw.component<platform::physics::VehicleController>("/Bus").input();
    }
};

TEST_F(TouchDrivingTest, PedalsAndSteeringOfTheModeDriveTheBusWhileHeld) {
    EXPECT_TRUE(active("/DrivingCanvas/Wheel")) << "the wheel is the first steering mode";
    EXPECT_FALSE(active("/DrivingCanvas/Buttons"));
    // The throttle lies between 0 and 1 after one frame and is at 1 after 0.3 s more. This fixes
    // the ramp's direction and its longest duration, not its exact rate.
    control("/DrivingCanvas/Race").pointer_down({});
    tw.step();
    EXPECT_GT(input().throttle, 0);
    EXPECT_LT(input().throttle, 1) << "an on/off pedal ramps as a key does";
    tw.step_seconds(0.3);
    EXPECT_FLOAT_EQ(input().throttle, 1);
    control("/DrivingCanvas/Race").pointer_up({}, true);
    tw.step_seconds(0.2);
    EXPECT_FLOAT_EQ(input().throttle, 0) << "let go: the bus coasts";

    auto& wheel = tw.component<platform::ui::Slider>("/DrivingCanvas/Wheel/Slider");
    const platform::Vec2 centre = wheel.rect().center();
    // On a slider 200 wide, 60 to the right is about 0.6 of the way from the centre to the end;
    // the check for 0.4 leaves room for how the handle's travel is measured.
    const platform::Vec2 right_of_centre{centre.x + 60, centre.y};
    wheel.pointer_down(right_of_centre);
    tw.step();
    EXPECT_GT(input().steer, 0.4f);
    // One step is enough here: slider and steering drop to 0 at once, whereas the pedals and the
    // steering buttons are given time to ramp.
    wheel.pointer_up(right_of_centre, true);
    tw.step();
    EXPECT_FLOAT_EQ(input().steer, 0) << "the wheel springs back";
    EXPECT_FLOAT_EQ(wheel.value(), 0);

    // The setting is static and takes effect while the level runs: the next frame swaps the two
    // groups, so the step must come before the Left button is used.
    SteeringSettings::wheel = false;  // buttons
    tw.step();
    EXPECT_TRUE(active("/DrivingCanvas/Buttons"));
    EXPECT_FALSE(active("/DrivingCanvas/Wheel"));
    control("/DrivingCanvas/Buttons/Left").pointer_down({});
    control("/DrivingCanvas/Brake").pointer_down({});
    tw.step();
    EXPECT_LT(input().steer, 0);
    EXPECT_GT(input().steer, -0.1f) << "the steering buttons ramp as the steering keys do";
    tw.step_seconds(0.8);
    EXPECT_FLOAT_EQ(input().steer, -1);
    EXPECT_FLOAT_EQ(input().throttle, -1) << "the brake pedal brakes, then reverses";
    control("/DrivingCanvas/Buttons/Left").pointer_up({}, true);
    control("/DrivingCanvas/Brake").pointer_up({}, true);
    // From full lock at -1 the steering needs no more than 0.3 s to return to 0, and the throttle
    // likewise.
    tw.step_seconds(0.3);
    EXPECT_FLOAT_EQ(input().steer, 0) << "let go, the wheel comes back to the centre";
    EXPECT_FLOAT_EQ(input().throttle, 0);
}

// No control is touched, so values set from outside must survive ten frames unchanged. If the
// touch script wrote its own zeros while idle, an autopilot could not drive with the canvas shown.
TEST_F(TouchDrivingTest, IdleControlsLeaveTheInputToOtherDrivers) {
    platform::physics::DrivingInput autopilot;
    autopilot.throttle = 0.6f;
    autopilot.steer = 0.3f;
    tw.component<platform::physics::VehicleController>("/Bus").set_input(autopilot);
    tw.step(10);
    EXPECT_FLOAT_EQ(input().throttle, 0.6f);
    EXPECT_FLOAT_EQ(input().steer, 0.3f);
}

}  // namespace
}  // namespace world::test
