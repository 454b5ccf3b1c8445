#include "app/desktop/vehicle_driver.hpp"

#include <array>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/input.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/steering_settings.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/ui/button.hpp"

namespace app::desktop {

using platform::physics::SteeringMode;
using platform::physics::SteeringSettings;
using platform::physics::VehicleController;

namespace {

// A level's own button for an action, when the scene has one on show.
platform::ui::Button* level_button(const platform::World& world, std::string_view name) {
    const platform::Object* o = world.find(name);
    auto* button = o ? o->get_component<platform::ui::Button>() : nullptr;
    return button && button->is_interactable() ? button : nullptr;
}

// The level's pause button for the pause keys. The keys stand for it also while it is hidden
// with the driving controls (before the engine start and the half second after it): its panel
// lies above them, so the pause shows. Not while game time stands still: an ended level (its
// end panel up) or a frozen game has nothing to pause.
platform::ui::Button* pause_button(const platform::World& world) {
    if (world.time().time_scale == 0) return nullptr;
    // Looked up active or not: a name look-up of active objects misses it while it is hidden.
    const platform::Object* o = world.find_any("Pause");
    auto* button = o ? o->get_component<platform::ui::Button>() : nullptr;
    return button && button->enabled() && button->interactable() ? button : nullptr;
}

// The window's keys that scripts read through Input.
constexpr std::array<std::pair<Key, platform::KeyCode>, 11> kScriptKeys = {{
    {Key::up, platform::KeyCode::up_arrow},
    {Key::down, platform::KeyCode::down_arrow},
    {Key::left, platform::KeyCode::left_arrow},
    {Key::right, platform::KeyCode::right_arrow},
    {Key::num1, platform::KeyCode::alpha1},
    {Key::num2, platform::KeyCode::alpha2},
    {Key::n, platform::KeyCode::n},
    {Key::w, platform::KeyCode::w},
    {Key::a, platform::KeyCode::a},
    {Key::s, platform::KeyCode::s},
    {Key::d, platform::KeyCode::d},
}};

// The level's buttons some keys press.
constexpr std::array<std::pair<Key, std::string_view>, 7> kButtonKeys = {{
    {Key::enter, "StartEngine"},
    {Key::c, "CameraView"},
    {Key::v, "Orbit"},
    {Key::l, "Lights"},
    {Key::i, "IndicatorLeft"},
    {Key::o, "IndicatorRight"},
    {Key::t, "SteeringMode"},
}};

// Sideways acceleration, in g, that the emulated device's full lean stands for.
constexpr float kFullTilt = 0.5f;

}  // namespace

void VehicleDriver::key(Key key, bool down) {
    keys_.set(key, down);
    if (platform::Input* input = world_.services().input) {
        for (const auto& [window_key, code] : kScriptKeys) {
            if (window_key == key) input->set_key(code, down);
        }
    }
    if (!down || !vehicle_) return;
    for (const auto& [button_key, name] : kButtonKeys) {
        if (button_key != key) continue;
        if (platform::ui::Button* b = level_button(world_, name)) b->click();
    }
    if (key == Key::p || key == Key::escape) toggle_pause();
}

void VehicleDriver::frame(float dt, const GamepadState& pad) {
    found_.clear();
    world_.find_objects_of_type(found_);
    vehicle_ = nullptr;
    for (VehicleController* v : found_) {
        if (v->vehicle_enabled()) {
            vehicle_ = v;
            break;
        }
    }
    // A pause of our own ends with the level it paused.
    if (paused_ && !vehicle_) toggle_pause();
    const bool tilt = SteeringSettings::mode() == SteeringMode::tilt;
    const platform::physics::DrivingInput next = keys_.update(dt, tilt, pad);
    const bool toggled = next.lights != input_.lights || next.indicator != input_.indicator;
    input_ = next;
    if (platform::Input* input = world_.services().input) input->acceleration.x = keys_.tilt() * kFullTilt;
    const bool engaged = keys_.engaged();
    if (vehicle_ && (engaged || was_engaged_ || toggled)) vehicle_->set_input(input_);
    was_engaged_ = engaged;
}

void VehicleDriver::toggle_pause() {
    if (world_.find_any("Pause")) {
        if (platform::ui::Button* b = pause_button(world_)) b->click();
        return;
    }
    paused_ = !paused_;
    auto& time = world_.time();
    if (paused_) {
        time_scale_before_pause_ = time.time_scale;
        time.time_scale = 0;
    } else {
        time.time_scale = time_scale_before_pause_;
    }
    if (auto* audio = world_.services().audio) audio->set_paused(paused_);
}

}  // namespace app::desktop
