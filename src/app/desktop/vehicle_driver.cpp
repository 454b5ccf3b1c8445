#include "app/desktop/vehicle_driver.hpp"

#include <array>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/steering_settings.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/follow_camera.hpp"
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

struct CameraView {
    float distance, height, look_height;
};
constexpr std::array<CameraView, 3> kViews = {{{8, 3, 1.2f}, {14, 5, 1.5f}, {4, 9, 0}}};

}  // namespace

void VehicleDriver::key(Key key, bool down) {
    keys_.set(key, down);
    if (!down || !vehicle_) return;
    if (key == Key::c) switch_camera();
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
    const bool tilt = SteeringSettings::mode == SteeringMode::tilt;
    const platform::physics::DrivingInput next = keys_.update(dt, tilt, pad);
    const bool toggled = next.lights != input_.lights || next.indicator != input_.indicator;
    input_ = next;
    const bool engaged = keys_.engaged();
    if (vehicle_ && (engaged || was_engaged_ || toggled)) vehicle_->set_input(input_);
    was_engaged_ = engaged;
}

void VehicleDriver::switch_camera() {
    if (platform::ui::Button* b = level_button(world_, "camchange")) {
        b->click();
        return;
    }
    auto* camera = world_.find_object_of_type<platform::render::FollowCamera>();
    if (!camera) return;
    camera_view_ = (camera_view_ + 1) % static_cast<int>(kViews.size());
    const CameraView& v = kViews[static_cast<std::size_t>(camera_view_)];
    camera->distance = v.distance;
    camera->height = v.height;
    camera->look_height = v.look_height;
}

void VehicleDriver::toggle_pause() {
    if (platform::ui::Button* b = level_button(world_, "Pause")) {
        b->click();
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
