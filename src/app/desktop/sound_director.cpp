#include "app/desktop/sound_director.hpp"

#include <algorithm>
#include <cmath>

#include "app/desktop/sdl_audio_output.hpp"
#include "app/desktop/vehicle_driver.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/particle_system.hpp"

namespace app::desktop {

using platform::physics::Indicator;

void SoundDirector::click() {
    if (auto* audio = world_.services().audio) audio->play_one_shot("click", 0.6f);
}

bool SoundDirector::raining() {
    systems_.clear();
    world_.find_objects_of_type(systems_);
    return std::any_of(systems_.begin(), systems_.end(), [](const platform::render::ParticleSystem* p) {
        return p->is_alive() && p->object().name().find("ain") != std::string::npos;
    });
}

void SoundDirector::frame(float dt, const VehicleDriver& driver) {
    auto* audio = world_.services().audio;
    const auto* vehicle = driver.vehicle();
    const platform::physics::DrivingInput& input = driver.input();
    if (audio && input.horn && !horn_) audio->play_one_shot("horn", 0.9f);
    horn_ = input.horn;
    if (vehicle && input.indicator != Indicator::off) {
        tick_clock_ -= dt;
        if (tick_clock_ <= 0) {
            if (audio) audio->play_one_shot("indicator", 0.5f);
            tick_clock_ += kTickSeconds;
        }
    } else {
        tick_clock_ = 0;
    }
    if (!output_) return;
    if (vehicle && vehicle->engine_on() && vehicle->vehicle_enabled()) {
        const float speed = std::abs(vehicle->speed_kmh());
        const float throttle = std::abs(input.throttle);
        output_->set_loop(Loop::engine, "engine", 0.3f + 0.25f * throttle,
                          std::min(0.7f + speed / 45.0f, 2.4f));
    } else {
        output_->set_loop(Loop::engine, {}, 0, 1);
    }
    output_->set_loop(Loop::rain, raining() ? "rain" : "", 0.45f, 1);
}

}  // namespace app::desktop
