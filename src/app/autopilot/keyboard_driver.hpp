#pragma once
// KeyboardDriver: the autopilot limited to what a person at a keyboard can do. It plans with a
// RouteDriver along the level's route, but
//   - it sees the bus only kReactionTime late: each frame's observation goes into a DelayedSight
//     and the driver acts on the one that old, predicting from it (the bus's turn and speed-up
//     seen then, carried on over the delay) where the bus is now, as a person leads a turn;
//   - its hands are the on/off keys (forward, back, left, right, brake) fed through the same
//     KeyboardDriving ramps as the desktop keyboard, and the keys it holds change at most once
//     every kKeyInterval (one change may press or release keys of both hands together);
//   - it chooses keys with hysteresis: for each set of keys it could hold next it plays the
//     ramps forward over the next kKeyInterval and takes the set whose steering and pedal best
//     make up for how far they have lagged the RouteDriver's wish lately (a leaky sum, so taps
//     average out to a partial steer or a light throttle); a change must gain kChangeCost.
// The back key reverses once the bus stands, so it is held only when the RouteDriver wants to
// reverse; otherwise the brake key slows the bus.
#include <limits>

#include "app/autopilot/delayed_sight.hpp"
#include "app/autopilot/route_driver.hpp"
#include "platform/physics/driving_input.hpp"
#include "platform/physics/keyboard_driving.hpp"

namespace app::autopilot {

class KeyboardDriver {
public:
    static constexpr double kReactionTime = 0.25;  // seconds from seeing to acting
    static constexpr double kKeyInterval = 0.1;    // seconds between two changes of the keys held
    static constexpr double kTurnSpan = 0.1;       // seconds over which the turn and speed-up are read
    static constexpr float kLagMemory = 0.25f;     // seconds over which lagging the wish is remembered
    static constexpr float kChangeCost = 0.01f;    // lag (unit-seconds) a key change must make up
    static_assert(DelayedSight::kCapacity * DelayedSight::kSpacing > kReactionTime + kTurnSpan + 0.05,
                  "the sight keeps what the driver looks back at");

    // One frame at game time `now`: `seen` is what the bus shows now. Returns the input of the
    // keys held, after their ramps, for the vehicle; `planner` decides what the driver wants.
    platform::physics::DrivingInput drive(double now, const Observation& seen, RouteDriver& planner);

    const platform::physics::HeldKeys& keys() const { return keys_; }
    // Game time of the observation the last frame acted on; NaN while nothing was seen yet.
    double acted_on() const { return acted_on_; }

private:
    // Where the bus is at `now`, carried on from what was seen.
    Observation predict(const DelayedSight::View& view, double now, float dt) const;
    // The keys to hold next for the wish.
    platform::physics::HeldKeys choose(const platform::physics::DrivingInput& wish) const;

    DelayedSight sight_;
    platform::physics::KeyboardDriving hands_;
    platform::physics::HeldKeys keys_;
    double last_change_ = -std::numeric_limits<double>::infinity();
    double acted_on_ = std::numeric_limits<double>::quiet_NaN();
    float steer_lag_ = 0;  // leaky sum of wish minus steering given, unit-seconds
    float pedal_lag_ = 0;  // the same for throttle minus brake
};

}  // namespace app::autopilot
