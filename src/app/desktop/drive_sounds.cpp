/*
 * Turns the driven vehicle's state into loop settings and one-shot sounds, once a frame. Engine,
 * horn, beeper and tyre loops are set again each frame from the current state, while clicks,
 * hisses and thumps fire on changes, found by comparing with timers and counters kept between
 * calls. Those belong to one vehicle, so a change of vehicle is handled before anything reads
 * them. Either output may be null: revs and timers still advance.
 */
#include "app/desktop/drive_sounds.hpp"

#include <algorithm>
#include <cmath>

#include "app/desktop/loop_output.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace app::desktop {

using platform::physics::Indicator;
using platform::physics::VehicleController;

void DriveSounds::frame(float dt, const VehicleController* vehicle, platform::audio::AudioMixer* audio,
                        LoopOutput* loops) {
    if (vehicle != heard_) {
        heard_ = vehicle;
        revs_.reset();
        brake_held_s_ = 0;
        tick_clock_ = 0;
        horn_left_s_ = 0;
        // Takes over the knocks already counted: a bus arriving with a count of 5 stays silent
        // until its sixth.
        impacts_heard_ = vehicle ? vehicle->impact_count() : 0;
    }
    if (!vehicle) {
        if (loops) {
            for (const Loop slot :
                 {Loop::engine, Loop::engine_load, Loop::tyres, Loop::horn, Loop::reverse_beeper})
                loops->set_loop(slot, {}, 0, 1, 0);
        }
        return;
    }
    engine(*vehicle, dt, loops);
    signals(*vehicle, dt, audio, loops);
    knocks(*vehicle, dt, audio);
    if (loops) {
        const float squeal = squeal_volume(*vehicle);
        loops->set_loop(Loop::tyres, squeal > 0 ? "squeal" : "", squeal, 0.9f + 0.2f * squeal, 0);
    }
}

void DriveSounds::engine(const VehicleController& vehicle, float dt, LoopOutput* loops) {
    const platform::physics::DrivingInput& input = vehicle.input();
    const bool running = vehicle.engine_on() && vehicle.vehicle_enabled();
    const bool reverse = vehicle.gear() == platform::physics::DriveModel::Gear::reverse;
    // Throttle that pulls in the engaged gear: against it, it is a brake.
    const float pull = reverse ? -input.throttle : input.throttle;
    // In reverse a throttle of -0.6 pulls with 0.6; in a forward gear the same value gives 0, as
    // does any service brake.
    const float throttle = running && input.brake <= 0 ? std::max(pull, 0.0f) : 0.0f;
    // Runs before the null check so that revs() stays current without a loop output.
    revs_.update(vehicle.speed_kmh(), throttle, reverse, dt);
    if (!loops) return;
    if (!running) {
        loops->set_loop(Loop::engine, {}, 0, 1, 0);
        loops->set_loop(Loop::engine_load, {}, 0, 1, 0);
        loops->set_loop(Loop::reverse_beeper, {}, 0, 1, 0);
        return;
    }
    const float loudness = revs_.volume(), load = revs_.load();
    // At load 0.5 the coasting loop plays at 0.675 of the loudness and the pulling one at 0.5;
    // sharing one pitch keeps them sounding like a single engine.
    loops->set_loop(Loop::engine, "engine", loudness * (1 - (1 - kCoastAtFullLoad) * load), revs_.pitch(), 0);
    loops->set_loop(Loop::engine_load, "engine_load", loudness * load, revs_.pitch(), 0);
    loops->set_loop(Loop::reverse_beeper, reverse ? "reverse_beeper" : "", kBeeperVolume, 1, 0);
}

void DriveSounds::signals(const VehicleController& vehicle, float dt, platform::audio::AudioMixer* audio,
                          LoopOutput* loops) {
    const platform::physics::DrivingInput& input = vehicle.input();
    // Only a fresh press starts the timer, so a horn held past 0.3 s stops on release.
    if (input.horn && !horn_held_) horn_left_s_ = kShortestHornS;
    horn_held_ = input.horn;
    horn_left_s_ = std::max(horn_left_s_ - dt, 0.0f);
    if (loops)
        loops->set_loop(Loop::horn, input.horn || horn_left_s_ > 0 ? "bus_horn" : "", kHornVolume, 1, 0);

    // Clearing both makes the next indicator click at once, and with the "on" sound first.
    if (input.indicator == Indicator::off) {
        tick_clock_ = 0;
        relay_on_ = false;
        return;
    }
    tick_clock_ -= dt;
    if (tick_clock_ > 0) return;
    relay_on_ = !relay_on_;
    if (audio) audio->play_one_shot(relay_on_ ? "indicator" : "indicator_off", 0.5f);
    // Adding keeps the overshoot: a clock at -0.01 goes to 0.39, so the rhythm doesn't drift with
    // the frame rate. After a long frame it catches up by one click a frame.
    tick_clock_ += kTickSeconds;
}

void DriveSounds::knocks(const VehicleController& vehicle, float dt, platform::audio::AudioMixer* audio) {
    // A brake held stronger than the engine's own braking, then let go: the air brake hisses.
    const platform::physics::DriveCommand& command = vehicle.last_command();
    const bool braking = vehicle.vehicle_enabled() && command.brake > vehicle.drive_settings().engine_braking;
    if (braking) {
        brake_held_s_ += dt;
    } else {
        // Disabling the vehicle also counts as letting go. Shorter dabs are forgotten, not added
        // up.
        if (brake_held_s_ >= kHissAfterHeldS && audio) audio->play_one_shot("brake_hiss", 0.45f);
        brake_held_s_ = 0;
    }

    since_thump_s_ += dt;
    if (vehicle.impact_count() == impacts_heard_) return;
    // The knock is marked heard even if it proves too soft or too soon, so it can't thump late.
    // Several in one frame give one thump at most, judged by the last.
    impacts_heard_ = vehicle.impact_count();
    const float knock = vehicle.last_impact_mps();
    if (knock >= kThumpFromMps && since_thump_s_ >= kThumpGapS && audio) {
        audio->play_one_shot("thump", std::min(0.35f + knock / 3, 1.0f));
        since_thump_s_ = 0;
    }
}

// The causes combine by maximum, not by sum, and need at least one wheel on the ground. Sliding at
// 7 km/h gives (7 - 4) / 6 = 0.5, returned as 0.25; hard braking raises that to 0.3, the handbrake
// to 0.35.
float DriveSounds::squeal_volume(const VehicleController& vehicle) {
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
