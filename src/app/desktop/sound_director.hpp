#pragma once
// SoundDirector: the sounds the front end keeps going by itself, decided once per frame from
// what the world shows: the engine loop of the driven vehicle, pitched by its speed and louder
// with throttle; the horn while its key is down; the indicator tick while an indicator is on;
// the rain loop while a rain particle system (an object named "Rain...") is alive. One-shots go
// through the AudioMixer (master volume, pause-all); loops through the output's loop slots,
// which the same master settings govern.
#include <vector>

#include "platform/physics/driving_input.hpp"

namespace platform {
class World;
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

    SoundDirector(platform::World& world, SdlAudioOutput* output) : world_(world), output_(output) {}

    void frame(float dt, const VehicleDriver& driver);
    // A press landed on a control: the click.
    void click();

private:
    bool raining();

    platform::World& world_;
    SdlAudioOutput* output_;
    std::vector<platform::render::ParticleSystem*> systems_;
    bool horn_ = false;
    float tick_clock_ = 0;
};

}  // namespace app::desktop
