// On/off controls through their ramps: a tap steers a little, a hold reaches full lock, letting
// go comes back to the centre faster than it went out; pedals ramp quickly, brakes act at once.
#include "platform/physics/keyboard_driving.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform::physics {
namespace {

constexpr float kFrame = 1.0f / 60;

// The keys stay held for the whole phase, and the time is rounded to whole frames of kFrame.
struct Phase {
    HeldKeys keys;
    float seconds;
};

// The phases run in order on one KeyboardDriving; the expected values describe its state after the
// last frame of the last phase.
struct Case {
    const char* what;
    std::vector<Phase> phases;
    float steer, throttle, brake;
    bool idle;
};

HeldKeys right() {
    HeldKeys k;
    k.right = true;
    return k;
}
HeldKeys left() {
    HeldKeys k;
    k.left = true;
    return k;
}
HeldKeys forward() {
    HeldKeys k;
    k.forward = true;
    return k;
}
HeldKeys back() {
    HeldKeys k;
    k.back = true;
    return k;
}
HeldKeys brake() {
    HeldKeys k;
    k.brake = true;
    return k;
}
HeldKeys both_steering_keys() {
    HeldKeys k;
    k.left = k.right = true;
    return k;
}

TEST(KeyboardDriving, RampsOfEveryControl) {
    const HeldKeys none;
    // The steering figures follow from two rates: out to full lock in 0.6 s, so a 0.1 s tap gives
    // 0.1 / 0.6 = 0.167, and back to the centre at 4 per second, so 0.1 s after full lock leaves
    // 0.6. With the opposite key, 0.25 s brings the wheel to the centre and the other 0.3 s steers
    // out to -0.5.
    const Case cases[] = {
        {"a tap is a small correction", {{right(), 0.1f}}, 0.167f, 0, 0, false},
        {"half a second held is not yet full lock", {{right(), 0.5f}}, 0.833f, 0, 0, false},
        {"a hold reaches full lock", {{left(), 0.6f}}, -1, 0, 0, false},
        {"held longer stays at full lock", {{right(), 2}}, 1, 0, 0, false},
        {"let go, the wheel comes back fast", {{right(), 1}, {none, 0.1f}}, 0.6f, 0, 0, false},
        {"let go long enough, it is centred and idle", {{right(), 1}, {none, 0.3f}}, 0, 0, 0, true},
        {"after a tap the centre is soon back", {{right(), 0.1f}, {none, 0.05f}}, 0, 0, 0, true},
        {"the other key comes back fast, then steers out at the held rate",
         {{right(), 1}, {left(), 0.25f + 0.3f}},
         -0.5f,
         0,
         0,
         false},
        {"both steering keys bring the wheel back",
         {{right(), 1}, {both_steering_keys(), 0.3f}},
         0,
         0,
         0,
         false},
        {"the accelerator ramps quickly", {{forward(), 0.1f}}, 0, 0.4f, 0, false},
        {"full throttle in a quarter second", {{forward(), 0.25f}}, 0, 1, 0, false},
        {"let go, the throttle is off in an eighth", {{forward(), 1}, {none, 0.15f}}, 0, 0, 0, true},
        {"back reverses through the same ramp", {{back(), 0.25f}}, 0, -1, 0, false},
        {"the service brake acts at once", {{brake(), kFrame}}, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, since the ramps carry over from one update to the next.
        KeyboardDriving driving;
        DrivingInput input;
        for (const Phase& p : c.phases) {
            // Adding 0.5 rounds to the nearest frame; a bare cast could drop one when the quotient
            // lands just under a whole number, such as 5.9999 for 0.1 s.
            for (int i = 0; i < static_cast<int>(p.seconds / kFrame + 0.5f); ++i)
                input = driving.update(p.keys, kFrame);
        }
        EXPECT_NEAR(input.steer, c.steer, 0.01f);
        EXPECT_NEAR(input.throttle, c.throttle, 0.01f);
        EXPECT_FLOAT_EQ(input.brake, c.brake);
        // A centred wheel alone is not idle: with both steering keys held, steer is 0 but idle is
        // still false.
        EXPECT_EQ(driving.idle(), c.idle);
    }
}

TEST(KeyboardDriving, TheRampDoesNotDependOnTheFrameRate) {
    KeyboardDriving slow, fast;
    for (int i = 0; i < 3; ++i) slow.update(right(), 0.1f);
    for (int i = 0; i < 30; ++i) fast.update(right(), 0.01f);
    EXPECT_NEAR(slow.steer(), fast.steer(), 1e-4f);
    // One long step crosses the centre, so its time must be split between the two rates: from 0.5,
    // 0.125 s goes on the return and 0.375 s on steering out, ending near -0.625.
    slow.update(left(), 0.5f);
    for (int i = 0; i < 50; ++i) fast.update(left(), 0.01f);
    EXPECT_NEAR(slow.steer(), fast.steer(), 1e-4f);
}

}  // namespace
}  // namespace platform::physics
