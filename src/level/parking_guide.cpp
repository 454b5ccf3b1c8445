/*
 * Guides the driver by measuring the bus's box collider in the bay's local axes. start launches a
 * sequence that waits for a level to be shown and then takes the bay; until that succeeds update
 * returns early and the guide stays hidden. Each later update picks one stage and a distance, and
 * show applies them only when either has changed.
 */
#include "level/parking_guide.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "level/level_setup.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"
#include "platform/ui/number_text.hpp"

namespace level {

namespace {
constexpr platform::Color kPlainText{1, 1, 1, 1};
constexpr platform::Color kParkedText{0.3f, 1, 0.45f, 1};
}  // namespace

void ParkingGuide::start() {
    setup_ = object().get_component<LevelSetup>();
    if (auto* library = world().services().materials) {
        if (!paint.empty()) paint_ = &library->get(paint);
        if (!parked_paint.empty()) parked_paint_ = &library->get(parked_paint);
    }
    platform::show(guide, false);
    start_sequence(take_bay());
}

platform::Sequence ParkingGuide::take_bay() {
    // The bay is taken once. If no object has the tag, or it has no mesh renderer, bay_ stays
    // empty and the guide never appears.
    co_await platform::wait_until([this] { return setup_ && setup_->shown_level(); });
    platform::Object* bay = world().find_with_tag("Finish_Point");
    if (!bay) co_return;
    const auto* plane = bay->get_component<platform::render::MeshRenderer>();
    if (!plane) co_return;
    bay_ = bay;
    // The second component holds half the length, taken from z: a plane 4 wide and 14 long gives
    // {2, 7}.
    half_bay_ = {plane->size().x / 2, plane->size().z / 2};
    if (const platform::Object* lines = bay->child("BayLines")) {
        std::vector<platform::render::MeshRenderer*> found;
        lines->get_components_in_children(found);
        marks_.assign(found.begin(), found.end());
    }
}

const platform::physics::BoxCollider* ParkingGuide::footprint(
    const platform::physics::VehicleController& bus) {
    // The collider is cached and looked up again when the cache is empty or the player's vehicle
    // is now another object.
    if (!footprint_ || &footprint_->object() != &bus.object()) {
        footprint_ = bus.object().get_component<platform::physics::BoxCollider>();
    }
    return footprint_.get();
}

void ParkingGuide::update() {
    const platform::physics::VehicleController* bus = vehicle_.get(world());
    const platform::physics::BoxCollider* box = bus ? footprint(*bus) : nullptr;
    if (!bay_ || !box) return;
    const platform::Transform& from = bus->object().transform();
    const platform::Transform& to = bay_->transform();
    const platform::Vec3 c = box->center();
    const platform::Vec3 half = box->size() * 0.5f;
    // The footprint's corners in the bay's own axes.
    bool within = true;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) {
            const platform::Vec3 corner =
                to.inverse_transform_point(from.transform_point({c.x + sx * half.x, c.y, c.z + sz * half.z}));
            // Height is ignored, and a corner exactly on the edge counts as inside. One corner out
            // is enough to fail.
            within = within && std::abs(corner.x) <= half_bay_.x && std::abs(corner.z) <= half_bay_.y;
        }
    }
    // The front's middle in the bay's axes: x across, z along (entry line at -half length).
    const platform::Vec3 front = to.inverse_transform_point(from.transform_point({c.x, c.y, c.z + half.z}));
    // With a half length of 7 the entry line is at z = -7. A front at x = 3, z = -10 is 4.24 away
    // and reads "BAY 5 m"; at z = 2.3 it has 4.7 left and reads "STOP 5 m". Beyond the stop line
    // the distance is held at 0.
    const float entry = -half_bay_.y;
    const float to_entry = std::hypot(front.x, front.z - entry);
    if (within) {
        show(Stage::inside, 0);
    } else if (front.z >= entry) {
        show(Stage::entering, static_cast<int>(std::ceil(std::max(0.0f, half_bay_.y - front.z))));
    } else if (to_entry > kShowWithin) {
        show(Stage::away, 0);
    } else {
        show(Stage::approaching, static_cast<int>(std::ceil(to_entry)));
    }
}

void ParkingGuide::show(Stage stage, int metres) {
    // shown_metres_ starts at -1, which no caller passes, so the first call always gets through.
    if (stage == stage_ && metres == shown_metres_) return;
    const bool was_inside = stage_ == Stage::inside;
    stage_ = stage;
    shown_metres_ = metres;
    inside_ = stage == Stage::inside;
    if (inside_ != was_inside) paint_marks(inside_);
    // The platform:: qualifier is needed, as a plain show would name this member function.
    platform::show(guide, stage != Stage::away);
    if (!distance) return;
    distance->color = inside_ ? kParkedText : kPlainText;
    switch (stage) {
        case Stage::away:
            break;
        case Stage::approaching:
            platform::ui::set_number_text(*distance, metres, "BAY ", " m");
            break;
        case Stage::entering:
            platform::ui::set_number_text(*distance, metres, "STOP ", " m");
            break;
        case Stage::inside:
            distance->text = "IN THE BAY";
            break;
    }
}

void ParkingGuide::paint_marks(bool parked) {
    platform::render::Material* look = parked ? parked_paint_ : paint_;
    // A material that was not named or loaded leaves its pointer null, and the marks then keep
    // their current look.
    if (!look) return;
    for (const auto& mark : marks_) {
        if (mark) mark->set_shared_material(0, *look);
    }
}

}  // namespace level
