#include "app/autopilot/keyboard_driver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace app::autopilot {

using platform::Vec3;
using platform::physics::DrivingInput;
using platform::physics::HeldKeys;

namespace {

constexpr float kKmhToMs = 1 / 3.6f;
constexpr int kPredictionSteps = 5;
constexpr int kLookSteps = 6;  // steps of playing the ramps forward over a key interval

// Angle in radians from `from` to `to` about +Y, positive to the right.
float turn_between(const Vec3& from, const Vec3& to) {
    const float cross_y = from.z * to.x - from.x * to.z;
    return std::atan2(cross_y, from.x * to.x + from.z * to.z);
}

// `v` on the ground plane turned `angle` radians to the right.
Vec3 turned(const Vec3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, 0, v.z * c - v.x * s};
}

float pedal(const DrivingInput& input) {
    return input.throttle - input.brake;
}

}  // namespace

DrivingInput KeyboardDriver::drive(double now, const Observation& seen, RouteDriver& planner) {
    sight_.record(now, seen);
    const DelayedSight::View view = sight_.view(now, kReactionTime, kTurnSpan);
    if (!view.latest) return hands_.update(keys_, seen.dt);  // nothing seen yet: hands stay

    acted_on_ = view.latest->time;
    const DrivingInput wish = planner.drive(predict(view, now, seen.dt));
    // A small allowance keeps frame times that add up to the interval from waiting a frame more.
    if (now - last_change_ >= kKeyInterval - 1e-6) {
        const HeldKeys next = choose(wish);
        if (next != keys_) {
            keys_ = next;
            last_change_ = now;
        }
    }
    const DrivingInput given = hands_.update(keys_, seen.dt);
    const float keep = std::exp(-seen.dt / kLagMemory);
    steer_lag_ = steer_lag_ * keep + (wish.steer - given.steer) * seen.dt;
    pedal_lag_ = pedal_lag_ * keep + (pedal(wish) - pedal(given)) * seen.dt;
    return given;
}

Observation KeyboardDriver::predict(const DelayedSight::View& view, double now, float dt) const {
    const Observation& then = view.latest->seen;
    const Observation& before = view.earlier->seen;
    // The bus's turn per metre and its speed-up, as they were when last seen.
    float per_metre = 0, speed_up = 0;
    if (const double span = view.latest->time - view.earlier->time; span > 1e-3) {
        const float metres = 0.5f * (then.speed_kmh + before.speed_kmh) * kKmhToMs * static_cast<float>(span);
        if (std::abs(metres) > 0.05f) per_metre = turn_between(before.forward, then.forward) / metres;
        speed_up = (then.speed_kmh - before.speed_kmh) / static_cast<float>(span);
    }
    // Carried on over the time since: the same arc, the same speed-up, but no turn of direction
    // through a standstill.
    Observation now_seen = then;
    now_seen.dt = dt;
    Vec3 forward = Vec3{then.forward.x, 0, then.forward.z}.normalized();
    float speed = then.speed_kmh, travelled = 0;
    const float step = static_cast<float>(now - view.latest->time) / kPredictionSteps;
    for (int i = 0; i < kPredictionSteps; ++i) {
        float next_speed = speed + speed_up * step;
        if (speed * next_speed < 0) next_speed = 0;
        const float metres = 0.5f * (speed + next_speed) * kKmhToMs * step;
        forward = turned(forward, per_metre * metres);
        now_seen.position = now_seen.position + forward * metres;
        travelled += metres;
        speed = next_speed;
    }
    now_seen.forward = forward;
    now_seen.speed_kmh = speed;
    now_seen.obstacle_ahead_m = std::max(then.obstacle_ahead_m - std::max(travelled, 0.0f), 0.0f);
    now_seen.stop_ahead_m = std::max(then.stop_ahead_m - std::max(travelled, 0.0f), 0.0f);
    return now_seen;
}

HeldKeys KeyboardDriver::choose(const DrivingInput& wish) const {
    // Back reverses from a standstill: only when reversing is wanted. Otherwise the brake slows.
    const bool reverse = wish.throttle < 0;
    struct Pedals {
        bool forward, back, brake;
    };
    constexpr std::array<Pedals, 3> kForwardPedals = {
        {{false, false, false}, {true, false, false}, {false, false, true}}};
    constexpr std::array<Pedals, 2> kReversePedals = {{{false, false, false}, {false, true, false}}};
    constexpr std::array<std::array<bool, 2>, 3> kSteering = {{{false, false}, {true, false}, {false, true}}};
    const std::span<const Pedals> pedals =
        reverse ? std::span<const Pedals>(kReversePedals) : std::span<const Pedals>(kForwardPedals);

    const float step = static_cast<float>(kKeyInterval) / kLookSteps;
    HeldKeys best = keys_;
    float best_score = std::numeric_limits<float>::infinity();
    for (const auto& [left, right] : kSteering) {
        for (const Pedals& p : pedals) {
            HeldKeys keys;
            keys.left = left;
            keys.right = right;
            keys.forward = p.forward;
            keys.back = p.back;
            keys.brake = p.brake;
            keys.horn = wish.horn;
            platform::physics::KeyboardDriving hands = hands_;
            float steer_lag = steer_lag_, pedal_lag = pedal_lag_;
            for (int i = 0; i < kLookSteps; ++i) {
                const DrivingInput given = hands.update(keys, step);
                steer_lag += (wish.steer - given.steer) * step;
                pedal_lag += (pedal(wish) - pedal(given)) * step;
            }
            const float score = std::abs(steer_lag) + std::abs(pedal_lag) + (keys == keys_ ? 0 : kChangeCost);
            if (score < best_score) {
                best_score = score;
                best = keys;
            }
        }
    }
    return best;
}

}  // namespace app::autopilot
