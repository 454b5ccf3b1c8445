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
using platform::physics::VehicleController;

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
    drive_sounds(dt, vehicle);
    if (output_) output_->set_loop(Loop::rain, raining() ? "rain" : "", 0.45f, 1);
}

void SoundDirector::drive_sounds(float dt, const VehicleController* vehicle) {
    auto* audio = world_.services().audio;
    if (vehicle != heard_) {
        heard_ = vehicle;
        revs_.reset();
        brake_held_s_ = 0;
        impacts_heard_ = vehicle ? vehicle->impact_count() : 0;
    }
    if (!vehicle) {
        if (output_) {
            output_->set_loop(Loop::engine, {}, 0, 1);
            output_->set_loop(Loop::tyres, {}, 0, 1);
        }
        return;
    }
    const platform::physics::DrivingInput& input = vehicle->input();
    const bool running = vehicle->engine_on() && vehicle->vehicle_enabled();
    const bool reverse = vehicle->gear() == platform::physics::DriveModel::Gear::reverse;
    // Throttle that pulls in the engaged gear: against it, it is a brake.
    const float pull = reverse ? -input.throttle : input.throttle;
    const float throttle = running && input.brake <= 0 ? std::max(pull, 0.0f) : 0.0f;
    revs_.update(vehicle->speed_kmh(), throttle, reverse, dt);

    // A brake held stronger than the engine's own braking, then let go: the air brake hisses.
    const platform::physics::DriveCommand& command = vehicle->last_command();
    const bool braking =
        vehicle->vehicle_enabled() && command.brake > vehicle->drive_settings().engine_braking;
    if (braking) {
        brake_held_s_ += dt;
    } else {
        if (brake_held_s_ >= kHissAfterHeldS && audio) audio->play_one_shot("brake_hiss", 0.45f);
        brake_held_s_ = 0;
    }

    since_thump_s_ += dt;
    if (vehicle->impact_count() != impacts_heard_) {
        impacts_heard_ = vehicle->impact_count();
        const float knock = vehicle->last_impact_mps();
        if (knock >= kThumpFromMps && since_thump_s_ >= kThumpGapS && audio) {
            audio->play_one_shot("thump", std::min(0.35f + knock / 3, 1.0f));
            since_thump_s_ = 0;
        }
    }

    if (!output_) return;
    if (running) {
        output_->set_loop(Loop::engine, "engine", revs_.volume(), revs_.pitch());
    } else {
        output_->set_loop(Loop::engine, {}, 0, 1);
    }
    const float squeal = squeal_volume(*vehicle);
    output_->set_loop(Loop::tyres, squeal > 0 ? "squeal" : "", squeal, 0.9f + 0.2f * squeal);
}

float SoundDirector::squeal_volume(const VehicleController& vehicle) {
    bool grounded = false;
    for (std::size_t i = 0; i < vehicle.wheel_count(); ++i) grounded = grounded || vehicle.wheel_grounded(i);
    if (!grounded) return 0;
    const float speed = std::abs(vehicle.speed_kmh());
    const float slide = std::abs(vehicle.sideways_speed_kmh());
    float loudness = std::clamp((slide - kSquealFromKmh) / (kSquealFullKmh - kSquealFromKmh), 0.0f, 1.0f);
    const platform::physics::DriveCommand& command = vehicle.last_command();
    const platform::physics::DriveSettings& settings = vehicle.drive_settings();
    if (command.brake >= 0.9f * settings.brake_deceleration && speed > kHardBrakeSquealKmh) {
        loudness = std::max(loudness, 0.6f);
    }
    if (command.handbrake > 0 && speed > kHandbrakeSquealKmh) loudness = std::max(loudness, 0.7f);
    return 0.5f * loudness;
}

}  // namespace app::desktop
