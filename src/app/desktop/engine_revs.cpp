/*
 * Turns road speed and throttle into engine revs, a gear and a loudness, one frame at a time.
 * update() settles the gear first, then moves the revs towards what that gear asks for, and last
 * eases the load after the throttle. volume() reads the load and the time since the last gear
 * change, both of which update() leaves behind.
 */
#include "app/desktop/engine_revs.hpp"

#include <algorithm>
#include <cmath>

namespace app::desktop {

namespace {
constexpr int kTopGear = static_cast<int>(EngineRevs::kForwardRpmPerKmh.size()) - 1;
}

float EngineRevs::rpm_per_kmh() const {
    return reverse_ ? kReverseRpmPerKmh : kForwardRpmPerKmh[static_cast<std::size_t>(gear_)];
}

void EngineRevs::update(float speed_kmh, float throttle, bool reverse, float dt) {
    const float speed = std::abs(speed_kmh);
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    since_shift_s_ += dt;
    if (reverse != reverse_) {
        reverse_ = reverse;
        gear_ = 0;
        since_shift_s_ = 0;
    } else if (!reverse_ && since_shift_s_ >= kShiftHoldS) {
        // The gap between the two limits keeps the gears from hunting: at 17 km/h first gear gives
        // 1870 rpm, so it changes up, and second then gives 1054, still above 950.
        const float in_gear = speed * rpm_per_kmh();
        if (in_gear > kUpshiftRpm && gear_ < kTopGear) {
            ++gear_;
            since_shift_s_ = 0;
        } else if (in_gear < kDownshiftRpm && gear_ > 0) {
            --gear_;
            since_shift_s_ = 0;
        }
    }
    const float wheel_rpm = speed * rpm_per_kmh();
    const float converter_rpm = kIdleRpm + throttle * (kStallRpm - kIdleRpm);
    const float target = std::clamp(std::max(wheel_rpm, converter_rpm), kIdleRpm, kRedLineRpm);
    const float rate = target > rpm_ && throttle > 0 ? kRiseRpmPerS : kFallRpmPerS;
    // The step is capped at rate * dt and by the remaining distance, so the revs never overshoot
    // the target.
    rpm_ += std::clamp(target - rpm_, -rate * dt, rate * dt);
    // Coasting faster than the pedal alone explains, the wheels drag the engine up with them.
    if (throttle == 0 && rpm_ < target) rpm_ = target;
    load_ += std::clamp(throttle - load_, -kLoadPerS * dt, kLoadPerS * dt);
}

void EngineRevs::reset() {
    *this = EngineRevs{};
}

float EngineRevs::volume() const {
    const float loudness = kIdleVolume + (kFullLoadVolume - kIdleVolume) * load_;
    if (since_shift_s_ >= kShiftDipS) return loudness;
    // Down quickly and back up over the rest of the dip.
    const float t = since_shift_s_ / kShiftDipS;
    // The depth reaches 1 a fifth of the way in: 0.025 s after a change t is 0.1, the depth 0.5
    // and the loudness 0.775 of normal.
    const float depth = t < 0.2f ? t / 0.2f : 1 - (t - 0.2f) / 0.8f;
    return loudness * (1 - (1 - kShiftDipVolume) * depth);
}

}  // namespace app::desktop
