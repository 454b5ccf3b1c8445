#pragma once
// SoundDirector: the sounds the front end keeps going by itself, decided once per frame from
// what the world shows. For the driven vehicle: the engine loop, pitched by its revs and louder
// under load (EngineRevs); the tyre squeal loop while it slides sideways, brakes hard or locks
// its handbrake at speed; the air brake's hiss when a held brake is let go; a thump when it
// knocks into something solid. Also the horn while its key is down, the indicator tick while an
// indicator is on, and the rain loop while a rain particle system (an object named "Rain...")
// is alive. One-shots go through the AudioMixer (master volume, pause-all); loops through the
// output's loop slots, which the same master settings govern.
#include <vector>

#include "app/desktop/engine_revs.hpp"
#include "platform/physics/driving_input.hpp"

namespace platform {
class World;
}
namespace platform::physics {
class VehicleController;
}
namespace platform::render {
class ParticleSystem;
}

namespace app::desktop {

class SdlAudioOutput;
class VehicleDriver;

class SoundDirector {
public:
    static constexpr float kTickSeconds = 0.4f;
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

    SoundDirector(platform::World& world, SdlAudioOutput* output) : world_(world), output_(output) {}

    void frame(float dt, const VehicleDriver& driver);
    // The tyre squeal's loudness (0..0.5) for how this vehicle's wheels are sliding now.
    static float squeal_volume(const platform::physics::VehicleController& vehicle);
    // A press landed on a control: the click.
    void click();

private:
    bool raining();
    void drive_sounds(float dt, const platform::physics::VehicleController* vehicle);

    platform::World& world_;
    SdlAudioOutput* output_;
    std::vector<platform::render::ParticleSystem*> systems_;
    bool horn_ = false;
    float tick_clock_ = 0;
    const platform::physics::VehicleController* heard_ = nullptr;  // whose drive sounds these are
    EngineRevs revs_;
    float brake_held_s_ = 0;
    unsigned impacts_heard_ = 0;
    float since_thump_s_ = kThumpGapS;
};

}  // namespace app::desktop
