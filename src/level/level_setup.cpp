/*
 * Prepares a level scene: picks the player's vehicle, aims the camera at it, paints it, sets the
 * lighting, then shows the current level and moves the vehicles to its start marker. start() does
 * the visual part at once and leaves the level itself to startgame(), which first waits for the
 * row's delay. Bus is shared by both halves, and the after_ and before_ calls and on_level_shown()
 * are the points where a variant can add steps.
 */
#include "level/level_setup.hpp"
#include "platform/core/visibility.hpp"

#include <algorithm>

#include "garage/body_paint.hpp"
#include "garage/player_scroller.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/follow_camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/store/key_value_store.hpp"
#include "progress/progress_keys.hpp"

namespace level {

// The stored number is 1-based. Anything outside 1..kVehicles, such as 0 or kVehicles + 1, falls
// back to vehicle 1, so the vehicle - 1 index into Bus stays in range.
int LevelSetup::chosen_vehicle() const {
    const std::int32_t color = world().store().get_int(progress::keys::Color);
    return color >= 1 && color <= kVehicles ? color : 1;
}

void LevelSetup::start() {
    const int vehicle = chosen_vehicle();
    point_camera(vehicle);
    // Must come before paint_body(), which paints the first active vehicle it finds in Bus.
    show_vehicle(vehicle);
    after_vehicle_shown(vehicle);
    paint_body();
    after_paint();
    start_sequence(startgame());
    set_lighting(*mode_.current_level);
    after_lighting(*mode_.current_level);
}

void LevelSetup::point_camera(int vehicle) {
    if (auto* camera = world().find_object_of_type<platform::physics::FollowCamera>()) {
        camera->set_target(Bus[static_cast<std::size_t>(vehicle - 1)].get());
    }
}

void LevelSetup::show_vehicle(int vehicle) {
    for (int k = 1; k <= kVehicles; ++k) platform::show(Bus[static_cast<std::size_t>(k - 1)], k == vehicle);
}

void LevelSetup::paint_body() {
    // Until the garage captures a colour (all four bytes 0) the vehicle keeps its own paint;
    // painting with it would make the body black and see-through.
    if (garage::PlayerScroller::CarColor == platform::Color32{0, 0, 0, 0}) return;
    // The first active vehicle's body paint; a vehicle without one stays unpainted and the
    // setup goes on.
    auto active = std::find_if(Bus.begin(), Bus.end(),
                               [](const Ref<Object>& b) { return b && b->active_in_hierarchy(); });
    if (active == Bus.end()) return;
    if (auto* paint = garage::find_body_paint(**active))
        paint->color = garage::PlayerScroller::CarColor.to_color();
}

// Scene lighting is left untouched. The other kinds get white ambient light, and with
// day_and_night a level listed in night_levels then turns it black and, when a night material is
// named, swaps the skybox.
void LevelSetup::set_lighting(int level) {
    auto* settings = world().services().render;
    if (!settings || row_.lighting == LevelSetupRow::Lighting::scene) return;
    settings->ambient_color = {1, 1, 1, 1};
    if (row_.lighting != LevelSetupRow::Lighting::day_and_night) return;
    if (std::find(row_.night_levels.begin(), row_.night_levels.end(), level) == row_.night_levels.end())
        return;
    settings->ambient_color = {0, 0, 0, 1};
    if (auto* materials = world().services().materials; materials && !night.empty()) {
        settings->skybox = &materials->get(night);
    }
}

platform::Sequence LevelSetup::startgame() {
    co_await platform::wait_for(row_.start_wait);
    if (row_.reread_vehicle_by_tag) {
        // Only a vehicle actually found replaces the entries.
        if (Object* bus = world().find_with_tag("bus")) {
            // Every entry now refers to the same bus, so the placing loop in set_up_level()
            // reaches it whichever vehicle was chosen.
            for (auto& entry : Bus) entry.reset(bus);
        }
    }
    before_level();
    // Read after the wait and before_level(), so a change made to the current level in the
    // meantime counts.
    const std::int32_t n = *mode_.current_level;
    if (n >= 1 && n <= mode_.level_count) {
        if (n == 1) platform::log::info("Level1");
        set_up_level(n);
    }
}

// Levels are numbered from 1 and the arrays from 0, so level 3 uses L[2] and ref[2]. The range
// check is repeated here to protect the indexing from any caller.
void LevelSetup::set_up_level(int n) {
    if (n < 1 || n > mode_.level_count) return;
    const auto i = static_cast<std::size_t>(n - 1);
    platform::show(L[i], true);
    shown_level_ = L[i];
    on_level_shown(n);
    const Object* marker = ref[i].get();
    // A level without a marker is still shown; the vehicles just stay where the scene put them.
    if (!marker) return;
    const platform::Vec3 position = marker->transform().position();
    const platform::Quat rotation = marker->transform().rotation();
    // Hidden vehicles are moved too, so the shown one needs no lookup here.
    for (auto& bus : Bus) {
        if (!bus) continue;
        bus->transform().set_position(position);
        bus->transform().set_rotation(rotation);
    }
}

}  // namespace level
