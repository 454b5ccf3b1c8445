/*
 * Implements the mode hub's buttons on top of two table rows: the member's own and its mode's. The
 * level to play lives in a static that the mode row points to, so it outlasts the scene loads that
 * mission and sceneselection trigger. The carousel keeps no index of its own; the vehicle
 * currently shown is its state, which both stepping and confirming read back.
 */
#include "progress/mode_hub_member.hpp"

#include "level/levelndscript.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "progress/modes.hpp"
#include "progress/progress_keys.hpp"

namespace progress {

using platform::hide;
using platform::show;
using platform::shown;

namespace {

// One step of the carousel: from vehicle `from` to `to` (1..4), the two ColorChange objects,
// and which garage key (0: none) locks the new vehicle.
struct CarouselStep {
    int from;
    int to;
    bool color_change_0;
    bool color_change_1;
    int car_key;
};

// Ordered by from, 1 to 4, because step_carousel indexes it with current - 1.
constexpr CarouselStep kNextSteps[] = {
    {.from = 1, .to = 2, .color_change_0 = false, .color_change_1 = true, .car_key = 0},
    {.from = 2, .to = 3, .color_change_0 = false, .color_change_1 = true, .car_key = 1},
    {.from = 3, .to = 4, .color_change_0 = false, .color_change_1 = true, .car_key = 2},
    {.from = 4, .to = 1, .color_change_0 = true, .color_change_1 = false, .car_key = 0},
};
// Ordered by from, 4 down to 1, because step_carousel indexes it with 4 - current.
constexpr CarouselStep kPrevSteps[] = {
    {.from = 4, .to = 3, .color_change_0 = false, .color_change_1 = true, .car_key = 1},
    {.from = 3, .to = 2, .color_change_0 = true, .color_change_1 = false, .car_key = 0},
    {.from = 2, .to = 1, .color_change_0 = false, .color_change_1 = true, .car_key = 0},
    {.from = 1, .to = 4, .color_change_0 = false, .color_change_1 = true, .car_key = 2},
};

}  // namespace

// Both rows are held by reference, so the row passed in must outlive the member.
ModeHubMember::ModeHubMember(const HubMemberRow& row) : row_(row), mode_(mode_row(row.mode)) {}

int ModeHubMember::level_count() const {
    return mode_.level_count;
}

void ModeHubMember::on_create() {
    world().time().time_scale = 1;
}

void ModeHubMember::start() {
    before_start();
    if (auto* audio = world().services().audio) audio->set_master_volume(1);
    // The switch shows the opposite of mute. Setting it without notifying keeps this from counting
    // as a press by the player.
    if (auto* toggle = soundSwitch.get()) toggle->set_is_on_without_notify(!*row_.mute);
    LockCheck();
    after_start();
}

void ModeHubMember::LockCheck() {
    auto& store = world().store();
    // Only a counter of exactly 2 unlocks here; any other value leaves the overlays and the select
    // button untouched.
    if (counter_value(store, kPassengerCounter) != 2) return;
    unlock_car(store, 2);
    hide(playerLock1);
    hide(playerLock2);
    show(selectButton);
}

void ModeHubMember::step_carousel(bool forward) {
    // Starts from the unlocked look; lock_test at the end puts an overlay back if the new vehicle
    // needs a key that is still 0.
    hide(playerLock1);
    hide(playerLock2);
    show(selectButton);
    // The vehicle on show: the first shown of 1..4 (Next) or 4..1 (Prev).
    int current = 0;
    for (int i = 0; i < 4 && !current; ++i) {
        int n = forward ? i + 1 : 4 - i;
        if (shown(vehicles[static_cast<std::size_t>(n - 1)])) current = n;
    }
    // With none of the four shown there is nothing to step from, so only the overlay reset above
    // takes effect.
    if (!current) return;
    const auto& steps = forward ? kNextSteps : kPrevSteps;
    // From vehicle 3, forward takes entry 2 (3 to 4, key 2) and backward takes entry 1 (3 to 2, no
    // key).
    const CarouselStep& step = steps[forward ? current - 1 : 4 - current];
    for (int n = 1; n <= 4; ++n) show(vehicles[static_cast<std::size_t>(n - 1)], n == step.to);
    if (!ColorChange.empty()) show(ColorChange[0], step.color_change_0);
    if (ColorChange.size() > 1) show(ColorChange[1], step.color_change_1);
    if (forward && step.from == 1) on_next_to_second();
    if (step.car_key == 1) lock_test(1, playerLock1);
    if (step.car_key == 2) lock_test(2, playerLock2);
}

void ModeHubMember::lock_test(int car_key, Ref<Object>& overlay) {
    // A stored 0 means locked. The overlay and the select button are always set to opposite
    // states, so a locked vehicle can't be confirmed with that button.
    const bool locked = world().store().get_int(progress::car_key(car_key)) == 0;
    show(overlay, locked);
    show(selectButton, !locked);
}

void ModeHubMember::carrearchose() {
    // Stores the first shown vehicle, counted from 1. If none is shown, the earlier choice stays
    // in the store.
    for (int i = 0; i < row_.carousel_vehicles; ++i) {
        if (shown(vehicles[static_cast<std::size_t>(i)])) {
            world().store().set_int(keys::Color, i + 1);
            break;
        }
    }
    // Must come before the scene load, while the chosen vehicle's scene is still current.
    on_vehicle_confirmed();
    world().load_scene(kHubScene);
}

void ModeHubMember::mission(int level) {
    if (level < 1 || level > mode_.level_count) return;
    show(loading);
    // The level is written just after this, well before the sequence's two seconds are up, so the
    // gameplay scene starts with the new level.
    start_sequence(GameLoading());
    *mode_.current_level = level;
}

void ModeHubMember::LoadGameScene() {
    start_sequence(GameLoading());
}

platform::Sequence ModeHubMember::GameLoading() {
    co_await platform::wait_for(1.0);
    co_await platform::wait_for(1.0);
    world().load_scene(mode_.gameplay_scene);
    world().time().time_scale = 1;
}

void ModeHubMember::sceneselection() {
    level::levelndscript::totalenemy = 0;
    // City parking at level 35 moves to 36 and reloads its scene; at 36 it sets night parking to
    // level 1 and loads that mode's scene. Multiplayer parking has no next mode, so its last level
    // returns to the hub.
    if (*mode_.current_level < mode_.level_count) {
        *mode_.current_level += 1;
        world().load_scene(world().active_scene_index());
        return;
    }
    if (!mode_.next_mode) {
        world().load_scene(kHubScene);
        return;
    }
    const ModeRow& next = mode_row(*mode_.next_mode);
    *next.current_level = 1;
    world().load_scene(next.gameplay_scene);
}

void ModeHubMember::playagain() {
    level::levelndscript::totalenemy = 0;
    world().load_scene(world().active_scene_index());
}

void ModeHubMember::BUSSselection() {
    level::levelndscript::totalenemy = 0;
    show(loading);
    world().load_scene("busselection");
}

void ModeHubMember::Gotomainmenu() {
    world().load_scene("mainmenu");
}
void ModeHubMember::Home() {
    world().load_scene("Home1");
}

void ModeHubMember::soundon() {
    if (auto* audio = world().services().audio) audio->set_master_volume(1);
    *row_.mute = false;
}

void ModeHubMember::soundoff() {
    if (auto* audio = world().services().audio) audio->set_master_volume(0);
    *row_.mute = true;
}

void ModeHubMember::settings() {
    show(setting);
}
void ModeHubMember::backsettings() {
    hide(setting);
}

void ModeHubMember::moreapps() {
    if (auto* app = world().services().app) app->open_url("");
}

void ModeHubMember::rateus() {
    if (auto* app = world().services().app) app->open_url("");
}

void ModeHubMember::Quitapp() {
    if (auto* app = world().services().app) app->quit();
}

}  // namespace progress
