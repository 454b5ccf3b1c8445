#pragma once
// DriveSounds: what the driven vehicle sounds like, decided once per frame from its state.
//   engine     two loops at the revs' pitch (EngineRevs): the idling/coasting engine, and the
//              pulling one cross-faded in with the load; a gear change dips them and the revs
//              drop to the new gear's
//   reverse    the reversing alarm loops while the reverse gear is in
//   brakes     the air brake hisses when a held brake is let go
//   tyres      the squeal loop while it slides sideways, brakes hard or locks its handbrake at speed
//   knocks     a thump, louder the harder it met the obstacle
//   horn       the two-tone horn loops while its key is down (a tap still sounds a moment)
//   indicator  the relay clicks on and off while an indicator is on
// One-shots go through the AudioMixer (master volume, pause-all); loops to a LoopOutput, which
// the same master settings govern.
#include "app/desktop/engine_revs.hpp"

namespace platform::audio {
class AudioMixer;
}
namespace platform::physics {
class VehicleController;
}

namespace app::desktop {

class LoopOutput;

class DriveSounds {
public:
    static constexpr float kTickSeconds = 0.4f;  // relay on, then off, this far apart
    // Seconds the service brake must have been held for its release to hiss.
    static constexpr float kHissAfterHeldS = 0.4f;
    // Sliding sideways faster than this (km/h) starts the squeal; it is loudest kSquealFullKmh on.
    static constexpr float kSquealFromKmh = 4;
    static constexpr float kSquealFullKmh = 10;
    // Full brake or the handbrake squeal above these speeds (km/h).
    static constexpr float kHardBrakeSquealKmh = 25;
    static constexpr float kHandbrakeSquealKmh = 15;
    // Knocks met slower than this (m/s across the obstacle) make no thump: a bus grazing a wall
    // at 8 km/h and 10 degrees meets it at 0.4 m/s. Scraping along it touches again and again,
    // slower still; thumps come at most one a kThumpGapS, louder the harder the knock.
    static constexpr float kThumpFromMps = 0.3f;
    static constexpr float kThumpGapS = 0.3f;
    static constexpr float kShortestHornS = 0.3f;  // a tap on the horn sounds at least this long
    static constexpr float kHornVolume = 0.75f;
    static constexpr float kBeeperVolume = 0.3f;
    // How much of the coasting engine is left at full load (the pulling loop is the rest).
    static constexpr float kCoastAtFullLoad = 0.35f;

    // `vehicle` may be null (no bus driven: every drive loop stops); `audio` and `loops` too.
    void frame(float dt, const platform::physics::VehicleController* vehicle,
               platform::audio::AudioMixer* audio, LoopOutput* loops);
    // The tyre squeal's loudness (0..0.5) for how this vehicle's wheels are sliding now.
    static float squeal_volume(const platform::physics::VehicleController& vehicle);
    const EngineRevs& revs() const { return revs_; }

private:
    void engine(const platform::physics::VehicleController& vehicle, float dt, LoopOutput* loops);
    void signals(const platform::physics::VehicleController& vehicle, float dt,
                 platform::audio::AudioMixer* audio, LoopOutput* loops);
    void knocks(const platform::physics::VehicleController& vehicle, float dt,
                platform::audio::AudioMixer* audio);

    const platform::physics::VehicleController* heard_ = nullptr;  // whose drive sounds these are
    EngineRevs revs_;
    float tick_clock_ = 0;
    bool relay_on_ = false;
    float horn_left_s_ = 0;
    bool horn_held_ = false;
    float brake_held_s_ = 0;
    unsigned impacts_heard_ = 0;
    float since_thump_s_ = kThumpGapS;
};

}  // namespace app::desktop
