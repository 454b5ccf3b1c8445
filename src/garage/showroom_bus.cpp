/*
 * Sets the visible vehicle once on start, if asked to, and then checks every frame which vehicle
 * is active and needs the captured colour.
 */
#include "garage/showroom_bus.hpp"

#include "garage/body_paint.hpp"
#include "garage/player_scroller.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "progress/progress_keys.hpp"

namespace garage {

void ShowroomBus::start() {
    if (!showChosen) return;
    const std::int32_t chosen = world().store().get_int(progress::keys::Color);
    // The stored choice counts from 1: 3 shows index 2, while 0 or a number past the list falls
    // back to index 0.
    const std::size_t shown = chosen >= 1 && static_cast<std::size_t>(chosen) <= vehicles.size()
                                  ? static_cast<std::size_t>(chosen - 1)
                                  : 0;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (vehicles[i]) vehicles[i]->set_active(i == shown);
    }
}

void ShowroomBus::update() {
    const platform::Color32 paint = PlayerScroller::CarColor;
    if (paint.a == 0) return;
    for (const auto& vehicle : vehicles) {
        if (!vehicle || !vehicle->active_in_hierarchy()) continue;
        if (vehicle.get() == painted_) return;
        if (platform::render::Material* body = find_body_paint(*vehicle)) body->color = paint.to_color();
        // Remembered even when no body paint was found, so the search is not repeated every frame.
        painted_ = vehicle.get();
        return;
    }
}

}  // namespace garage
