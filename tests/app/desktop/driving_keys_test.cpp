// Keys and controller as a driver: ramps, tilt emulation, toggles.
#include "app/desktop/driving_keys.hpp"

#include <gtest/gtest.h>

namespace {

using app::desktop::DrivingKeys;
using app::desktop::GamepadState;
using app::desktop::Key;
using platform::physics::Indicator;

constexpr float kFrame = 1.0f / 60.0f;

// Runs whole frames and returns the steering of the last one. The keys object keeps its state
// between calls, so successive calls continue the same ramp.
float steer_after(DrivingKeys& keys, float seconds, bool tilt) {
    float steer = 0;
    // Adding 0.5 rounds to the nearest frame: 0.3 s is 18 frames, and a quotient landing just
    // below 18 would otherwise be cut to 17.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
        steer = keys.update(kFrame, tilt, {}).steer;
    return steer;
}

TEST(DrivingKeys, PedalsAndButtons) {
    struct Case {
        Key key;
        float throttle, brake;
        bool horn;
    };
    // Down and S expect reverse throttle with no brake; only space expects the brake.
    const Case cases[] = {{Key::up, 1, 0, false}, {Key::w, 1, 0, false},     {Key::down, -1, 0, false},
                          {Key::s, -1, 0, false}, {Key::space, 0, 1, false}, {Key::h, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // A fresh object for each key, so no held key or half-finished ramp carries over from the
        // previous case.
        DrivingKeys keys;
        keys.set(c.key, true);
        platform::physics::DrivingInput input;
        for (int i = 0; i < 20; ++i) input = keys.update(kFrame, false, {});  // past the pedal ramp
        EXPECT_FLOAT_EQ(input.throttle, c.throttle);
        EXPECT_FLOAT_EQ(input.brake, c.brake);
        EXPECT_EQ(input.horn, c.horn);
        EXPECT_TRUE(keys.engaged());
        keys.set(c.key, false);
        for (int i = 0; i < 20; ++i) input = keys.update(kFrame, false, {});
        EXPECT_FLOAT_EQ(input.throttle, 0);
        EXPECT_FALSE(keys.engaged());
    }
}

TEST(DrivingKeys, KeysSteerThroughTheSharedRampAndTiltLeansSlowly) {
    DrivingKeys keys;
    keys.set(Key::right, true);
    EXPECT_NEAR(steer_after(keys, 0.3f, false), 0.3f * platform::physics::KeyboardDriving::kSteerRate, 0.01f);
    // This continues from the 0.3 s above, so the key has been held for 0.8 s when steering
    // reaches its limit of 1.
    EXPECT_FLOAT_EQ(steer_after(keys, 0.5f, false), 1);
    keys.set(Key::right, false);
    steer_after(keys, 0.1f, false);
    EXPECT_TRUE(keys.engaged()) << "the wheel is still coming back";
    EXPECT_FLOAT_EQ(steer_after(keys, 0.2f, false), 0);
    EXPECT_FALSE(keys.engaged());

    DrivingKeys tilted;
    tilted.set(Key::a, true);
    // Left is negative. Leaning averages 1.5 per second here (0.6 in 0.4 s), against 1 per second
    // on the way back (0.2 in 0.2 s).
    EXPECT_NEAR(steer_after(tilted, 0.4f, true), -0.6f, 0.03f);
    tilted.set(Key::a, false);
    // The device comes back level slower than it was leaned, and steering follows it.
    EXPECT_NEAR(steer_after(tilted, 0.2f, true), -0.4f, 0.03f);
    EXPECT_FLOAT_EQ(steer_after(tilted, 1.0f, true), 0);
}

TEST(DrivingKeys, LightsAndIndicatorsToggleOnPress) {
    DrivingKeys keys;
    keys.set(Key::l, true);
    keys.set(Key::l, true);  // held, not pressed again
    EXPECT_TRUE(keys.update(kFrame, false, {}).lights);
    keys.set(Key::l, false);
    keys.set(Key::i, true);
    EXPECT_EQ(keys.update(kFrame, false, {}).indicator, Indicator::left);
    keys.set(Key::o, true);
    EXPECT_EQ(keys.update(kFrame, false, {}).indicator, Indicator::right);
    // The release makes the next set a new press; without it, that set would count as a held key
    // and the indicator would stay on.
    keys.set(Key::o, false);
    keys.set(Key::o, true);
    EXPECT_EQ(keys.update(kFrame, false, {}).indicator, Indicator::off);
}

TEST(DrivingKeys, ControllerTakesOverWhenUsed) {
    DrivingKeys keys;
    GamepadState pad;
    pad.connected = true;
    pad.steer = 0.05f;  // inside the dead zone: not in use
    keys.update(kFrame, false, pad);
    EXPECT_FALSE(keys.engaged());
    pad.steer = -0.7f;
    pad.throttle = 0.8f;
    // One frame is enough: the stick and trigger values come through exactly, without the ramp
    // that keys go through.
    const auto input = keys.update(kFrame, false, pad);
    EXPECT_TRUE(keys.engaged());
    EXPECT_FLOAT_EQ(input.steer, -0.7f);
    EXPECT_FLOAT_EQ(input.throttle, 0.8f);
}

}  // namespace
