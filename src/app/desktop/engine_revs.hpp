#pragma once
// EngineRevs: what the bus's engine sounds like it is doing. A small model of a diesel engine
// behind an automatic gearbox, for the engine loop's pitch and loudness only; the drive model
// moves the bus on its own and knows nothing of gears or revs.
//
// Each frame it takes the road speed, the throttle in the direction of travel and whether the
// reverse gear is in. The gearbox picks a forward gear by the revs the road speed gives in it
// (up above kUpshiftRpm, down below kDownshiftRpm, never twice within kShiftHoldS); the
// engine's target is those revs, or with throttle at least what the torque converter lets it
// run up to at a standstill (kStallRpm), within idle..red line. Throttle raises the revs towards
// the target quickly, released they fall back more slowly. Each gear change dips the loudness
// for a moment, as the gearbox takes the drive off the engine.
//
// pitch() is the revs over the rpm at which the engine clip was made (its 40 Hz firing is a
// six-cylinder four-stroke at 800 rpm); volume() grows with load, the smoothed throttle.
#include <array>

namespace app::desktop {

class EngineRevs {
public:
    static constexpr float kIdleRpm = 600;
    static constexpr float kRedLineRpm = 2200;
    // Revs the torque converter lets the engine reach against a standing bus at full throttle.
    static constexpr float kStallRpm = 1300;
    static constexpr float kUpshiftRpm = 1800;
    static constexpr float kDownshiftRpm = 950;
    // Engine rpm per km/h of road speed in each forward gear (gearbox and axle together). Under
    // throttle the gears change up at 16, 29, 45 and 62 km/h: a parking bus (28 km/h) runs in
    // second, a passenger bus (50 km/h) in fourth.
    static constexpr std::array<float, 5> kForwardRpmPerKmh = {110, 62, 40, 29, 22};
    static constexpr float kReverseRpmPerKmh = 120;  // reverse: one low gear
    static constexpr float kRiseRpmPerS = 2500;      // revs climbing under throttle
    static constexpr float kFallRpmPerS = 1200;      // revs falling with the throttle released
    static constexpr float kShiftHoldS = 0.8f;       // no new gear change this soon after one
    static constexpr float kShiftDipS = 0.25f;       // how long a gear change quietens the engine
    static constexpr float kShiftDipVolume = 0.55f;  // loudness at the bottom of the dip
    static constexpr float kLoadPerS = 6;            // load follows the throttle within ~0.2 s
    static constexpr float kIdleVolume = 0.28f;      // loudness with no load
    static constexpr float kFullLoadVolume = 0.6f;   // loudness at full load
    static constexpr float kClipRpm = 800;           // the revs the engine clip was made at

    // speed_kmh: road speed (either direction); throttle: 0..1 pulling in the engaged gear's
    // direction; reverse: the reverse gear is in.
    void update(float speed_kmh, float throttle, bool reverse, float dt);
    // Back to idle in first gear (engine started, another bus taken over).
    void reset();

    float rpm() const { return rpm_; }
    // 1..5 forward, -1 reverse.
    int gear() const { return reverse_ ? -1 : gear_ + 1; }
    float load() const { return load_; }
    float pitch() const { return rpm_ / kClipRpm; }
    float volume() const;

private:
    float rpm_per_kmh() const;

    float rpm_ = kIdleRpm;
    float load_ = 0;
    int gear_ = 0;  // index into kForwardRpmPerKmh
    bool reverse_ = false;
    float since_shift_s_ = kShiftHoldS;
};

}  // namespace app::desktop
