#pragma once
// SoundDirector: the sounds the front end keeps going by itself, decided once per frame from
// what the world shows. It places the listener at the camera the picture is drawn from (sounds
// with a place in the world pan and fade from there) and runs:
//   the driven vehicle's sounds (DriveSounds)
//   rain       a loop whose level follows how much rain is falling (the live particles of the
//              rain systems, objects named "Rain...", against what they hold when pouring)
//   ambience   in a level, distant traffic in the city, wind and birds offroad (the offroad
//              parking scene and the passenger mode's offroad levels, known by the level shown)
//   traffic    the engine of the nearest car of the traffic (objects tagged "Traffic" driven by
//              a PathFollower), placed where it is and pitched by its speed
#include <optional>
#include <string_view>
#include <vector>

#include "app/desktop/drive_sounds.hpp"
#include "app/scene_levels.hpp"

namespace platform {
class World;
}
namespace platform::render {
class Camera;
class ParticleSystem;
}  // namespace platform::render
namespace platform::paths {
class PathFollower;
}

namespace app::desktop {

class LoopOutput;
class VehicleDriver;

class SoundDirector {
public:
    static constexpr float kRainVolume = 0.5f;
    static constexpr float kAmbienceVolume = 0.3f;
    // The traffic's engines are heard within this distance (m), full within kTrafficReachM.
    static constexpr float kTrafficHearM = 60;
    static constexpr float kTrafficReachM = 6;
    static constexpr float kTrafficVolume = 0.45f;

    // `loops` may be null (no sound device): only one-shots are played then.
    SoundDirector(platform::World& world, LoopOutput* loops);

    void frame(float dt, const VehicleDriver& driver);
    // A press landed on a control: the click.
    void click();
    const DriveSounds& drive() const { return drive_; }
    // The ambience loop of a gameplay scene showing level `level` (0 while none is shown: a
    // scene whose ambience depends on its level is quiet until the level is shown).
    static std::string_view ambience_of(std::string_view scene, int level);

    // How hard it is raining now, 0..1.
    float rain_intensity();

private:
    // The camera the picture is drawn from, where the listener now is (null when there is none).
    const platform::render::Camera* place_listener();
    void traffic(const platform::render::Camera* camera);

    platform::World& world_;
    LoopOutput* loops_;
    DriveSounds drive_;
    std::vector<platform::render::ParticleSystem*> systems_;
    std::vector<platform::render::Camera*> cameras_;
    std::vector<platform::paths::PathFollower*> cars_;
    std::optional<SceneLevels> levels_;  // of the scene loaded last; found on its first frame
};

}  // namespace app::desktop
