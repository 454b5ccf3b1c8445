/*
 * Keeps up to two goals in a fixed order and guides the driver to the first one still active. The
 * goals are gathered once by a sequence that waits for the level; from then on update() picks the
 * goal, measures the way from the bus and refreshes the display. Work that depends only on which
 * goal it is happens in aim_at(), called when the goal changes.
 */
#include "level/target_arrow.hpp"

#include <cmath>

#include "level/drop.hpp"
#include "level/level_setup.hpp"
#include "level/pickup.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/paths/heading.hpp"
#include "platform/ui/number_text.hpp"

namespace level {

void TargetArrow::start() {
    setup_ = object().get_component<LevelSetup>();
    // Hides the guide and beacon now: update() calls aim_at() only on a change, and going from no
    // goal to no goal is none.
    aim_at(nullptr);
    start_sequence(take_goals());
}

platform::Sequence TargetArrow::take_goals() {
    co_await platform::wait_until([this] { return setup_ && setup_->shown_level(); });
    const platform::Object& level = *setup_->shown_level();
    // Searched in the whole world and tested first, so a parking spot rules out both passenger
    // stops.
    if (platform::Object* spot = world().find_with_tag("Finish_Point")) {
        goals_[0] = {spot, "PARKING"};
        co_return;
    }
    // The chosen vehicle's stops are the shown ones of this level.
    if (const auto* stop = level.get_component_in_children<pickup>())
        goals_[0] = {&stop->object(), "BUS STOP"};
    // Slot 1 even when there is no pick-up; update() skips the empty slot 0.
    if (const auto* stop = level.get_component_in_children<drop>()) goals_[1] = {&stop->object(), "DROP-OFF"};
}

void TargetArrow::update() {
    const Goal* next = nullptr;
    for (const Goal& g : goals_) {
        if (g.place && g.place->active_in_hierarchy()) {
            next = &g;
            break;
        }
    }
    if ((next ? next->place.get() : nullptr) != goal_.get()) aim_at(next);
    const platform::physics::VehicleController* bus = vehicle_.get(world());
    // Without a goal or a bus the last bearing and distance stay as they were.
    if (!goal_ || !bus) return;
    const platform::Transform& from = bus->object().transform();
    const platform::Vec3 at = from.position();
    const platform::Vec3 to = goal_->transform().position();
    bearing_ = platform::paths::signed_yaw(from.forward(), to - at);
    const float dx = to.x - at.x, dz = to.z - at.z;
    // Height is left out: 3 m along x and 4 m along z give 5 m, however high the goal lies.
    metres_ = std::sqrt(dx * dx + dz * dz);
    // The arrow points up unturned; a goal to the right turns it clockwise.
    if (arrow) arrow->transform().set_local_euler_angles({0, 0, -bearing_});
    const int whole = static_cast<int>(std::lround(metres_));
    if (distance && whole != shown_metres_) {
        shown_metres_ = whole;
        platform::ui::set_number_text(*distance, whole, {}, " m");
    }
}

void TargetArrow::aim_at(const Goal* goal) {
    goal_ = goal ? goal->place : platform::Ref<platform::Object>{};
    platform::show(guide, goal != nullptr);
    platform::show(beacon, goal != nullptr);
    if (!goal) return;
    if (label) label->text = goal->name;
    // No rounded distance is -1, so the next update() writes the text even if the new goal is
    // equally far away.
    shown_metres_ = -1;
    if (beacon) beacon->transform().set_position(goal->place->transform().position());
}

}  // namespace level
