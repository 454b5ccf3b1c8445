/*
 * Chooses volume, pitch and pan for the looping sounds from the state of the world, once per
 * frame. frame() first moves the listener to the camera, then updates the vehicle's sounds, then
 * sets the rain, ambience and traffic loops. Each loop is set again on every frame, so silence is
 * also a setting: an empty name or a volume of 0. The object lists are members that are cleared
 * and refilled at each search.
 */
#include "app/desktop/sound_director.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/loop_output.hpp"
#include "app/desktop/vehicle_driver.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"

namespace app::desktop {

namespace {
// Gameplay scenes (and, where a scene holds both, the range of its levels) that sound like the
// countryside; any other scene with a bus sounds like the city. The passenger scene's first ten
// levels are its offroad ones.
struct Countryside {
    std::string_view scene;
    int first, last;  // the levels; 0, 0: every level of the scene
};
const std::array kCountryside = {Countryside{"offroadparking", 0, 0}, Countryside{"scene 1", 1, 10}};
}  // namespace

// The callback holds `this`, so the director must stay at its address for as long as the world may
// load scenes. Dropping levels_ makes the next frame look the levels up in the new scene.
SoundDirector::SoundDirector(platform::World& world, LoopOutput* loops) : world_(world), loops_(loops) {
    world_.on_scene_loaded([this](const platform::SceneEntry&) { levels_.reset(); });
}

void SoundDirector::click() {
    if (auto* audio = world_.services().audio) audio->play_one_shot("click", 0.6f);
}

// For "scene 1", level 10 gives "countryside", 11 gives "city" and 0 gives nothing yet. The
// whole-scene test comes before the level test, so "offroadparking" sounds from its first frame,
// with or without a level shown.
std::string_view SoundDirector::ambience_of(std::string_view scene, int level) {
    for (const Countryside& c : kCountryside) {
        if (c.scene != scene) continue;
        if (c.first == 0) return "countryside";
        if (level == 0) return {};
        return level >= c.first && level <= c.last ? "countryside" : "city";
    }
    return "city";
}

float SoundDirector::rain_intensity() {
    systems_.clear();
    world_.find_objects_of_type(systems_);
    float intensity = 0;
    for (const platform::render::ParticleSystem* p : systems_) {
        if (p->object().name().find("ain") == std::string::npos) continue;
        // Emission rate times lifetime is the number of particles alive in steady rain, capped by
        // what the system can hold. At 100 per second living 2 s with room for 150, pouring is
        // 150, and 75 live particles give 0.5. The strongest system counts, not the sum.
        const float pouring =
            std::min(p->emission_rate * p->lifetime, static_cast<float>(p->max_particles()));
        if (pouring > 0) intensity = std::max(intensity, static_cast<float>(p->particle_count()) / pouring);
    }
    return std::min(intensity, 1.0f);
}

const platform::render::Camera* SoundDirector::place_listener() {
    auto* audio = world_.services().audio;
    const platform::render::Camera* camera = platform::render::Camera::showing(world_, cameras_);
    if (audio && camera) audio->set_listener(camera->transform().position(), camera->transform().right());
    return camera;
}

void SoundDirector::frame(float dt, const VehicleDriver& driver) {
    const platform::render::Camera* camera = place_listener();
    const auto* vehicle = driver.vehicle();
    drive_.frame(dt, vehicle, world_.services().audio, loops_);
    if (!loops_) return;
    loops_->set_loop(Loop::rain, "rain", kRainVolume * rain_intensity(), 1, 0);
    if (!levels_) levels_.emplace(world_);
    loops_->set_loop(Loop::ambience, vehicle ? ambience_of(world_.active_scene_name(), levels_->shown()) : "",
                     kAmbienceVolume, 1, 0);
    traffic(camera);
}

void SoundDirector::traffic(const platform::render::Camera* camera) {
    const auto* audio = world_.services().audio;
    cars_.clear();
    world_.find_objects_of_type(cars_);
    const platform::paths::PathFollower* nearest = nullptr;
    float nearest_m = kTrafficHearM;
    if (camera && audio) {
        const platform::Vec3 ear = camera->transform().position();
        for (const platform::paths::PathFollower* car : cars_) {
            if (!car->object().compare_tag("Traffic")) continue;
            const float m = platform::distance(car->transform().position(), ear);
            if (m < nearest_m) {
                nearest_m = m;
                nearest = car;
            }
        }
    }
    // Also covers a missing camera or audio service: the search is skipped then, so a nearest car
    // implies that both `audio` and `camera` are set below.
    if (!nearest) {
        loops_->set_loop(Loop::traffic, {}, 0, 1, 0);
        return;
    }
    const float speed = std::abs(nearest->speed);
    const platform::audio::Placement heard =
        audio->placement(nearest->transform().position(), kTrafficReachM);
    // Fading to nothing at the edge of hearing, so the nearest car changing makes no jump.
    const float edge = 1 - nearest_m / kTrafficHearM;
    // A standing car plays at pitch 0.8 and one at speed 6 at 1.3, the same in reverse. At 15 m
    // the edge factor is 1 - 15/60 = 0.75.
    loops_->set_loop(Loop::traffic, "car_engine", kTrafficVolume * heard.gain * edge, 0.8f + speed / 12,
                     heard.pan);
}

}  // namespace app::desktop
