#pragma once
// ParkingGuide: talks the driver into the parking bay. It sits beside the level setup and, once
// the setup has shown a level, takes that level's bay: the object tagged "Finish_Point", whose
// painted plane gives the bay's width and length (its +z points into the bay, the stop line at
// the far end) and whose child "BayLines" holds the painted marks. Every frame it places the
// bus's footprint (the box collider on the bus's own object) in the bay:
//   - near the bay, with its front short of the entry line: "BAY <n> m" from the front to the
//     middle of the entry line;
//   - front past the entry line: "STOP <n> m" from the front to the stop line;
//   - all four corners within the bay: "IN THE BAY", the text and the bay marks turn green.
// The text is rewritten only when what it says changes; the guide hides far from the bay.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/text.hpp"
#include "world/player_vehicle.hpp"

namespace level {

class LevelSetup;

class ParkingGuide final : public platform::Component {
public:
    static constexpr float kShowWithin = 40;  // metres from the entry line within which the guide shows

    template <class V>
    void describe(V& v) {
        v.field("guide", guide);
        v.field("distance", distance);
        v.field("paint", paint);
        v.field("parked_paint", parked_paint);
    }
    void start() override;
    void update() override;

    // Whether the bus stood wholly within the bay at the last update.
    bool inside() const { return inside_; }

    platform::Ref<platform::Object> guide;  // shown near the bay
    platform::Ref<platform::ui::Text> distance;
    std::string paint;         // the bay marks' own material
    std::string parked_paint;  // their material while the bus is inside

private:
    enum class Stage { away, approaching, entering, inside };

    platform::Sequence take_bay();
    void show(Stage stage, int metres);
    void paint_marks(bool parked);
    const platform::physics::BoxCollider* footprint(const platform::physics::VehicleController& bus);

    const LevelSetup* setup_ = nullptr;
    platform::Ref<platform::Object> bay_;
    platform::Vec2 half_bay_;  // half width (x) and half length (z)
    std::vector<platform::Ref<platform::render::MeshRenderer>> marks_;
    platform::render::Material* paint_ = nullptr;
    platform::render::Material* parked_paint_ = nullptr;
    world::PlayerVehicle vehicle_;
    platform::Ref<platform::physics::BoxCollider> footprint_;
    Stage stage_ = Stage::away;
    int shown_metres_ = -1;
    bool inside_ = false;
};

}  // namespace level
