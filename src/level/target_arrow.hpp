#pragma once
// TargetArrow: points the driver at the level's next goal. It sits beside the level setup and,
// once the setup has shown a level, takes that level's goals from it: the parking spot (the
// object tagged "Finish_Point"), or the two passenger stops the chosen vehicle uses (its pick-up,
// then its drop-off). Every frame the goal is the first of them still shown (a stop hides itself
// once its passengers have boarded or alighted); the arrow turns with the goal's bearing from
// the bus's heading, the distance text gives the metres to it and the label names it, and the
// beacon stands over it in the world. With no goal left the guide and the beacon hide.
#include <array>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/text.hpp"
#include "world/player_vehicle.hpp"

namespace level {

class LevelSetup;

class TargetArrow final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("guide", guide);
        v.field("arrow", arrow);
        v.field("label", label);
        v.field("distance", distance);
        v.field("beacon", beacon);
    }
    void start() override;
    void update() override;

    // The goal now pointed at (nullptr: none), its bearing in degrees from the bus's heading
    // (positive: to the right, -180..180) and its distance in metres, as last worked out.
    const platform::Object* goal() const { return goal_.get(); }
    float bearing() const { return bearing_; }
    float metres() const { return metres_; }

    platform::Ref<platform::Object> guide;  // shown while there is a goal
    platform::Ref<platform::Object> arrow;  // turned about its z axis; it points up unturned
    platform::Ref<platform::ui::Text> label;
    platform::Ref<platform::ui::Text> distance;
    platform::Ref<platform::Object> beacon;  // moved over the goal

private:
    struct Goal {
        platform::Ref<platform::Object> place;
        std::string_view name;
    };

    platform::Sequence take_goals();
    void aim_at(const Goal* goal);

    const LevelSetup* setup_ = nullptr;
    std::array<Goal, 2> goals_;
    world::PlayerVehicle vehicle_;
    platform::Ref<platform::Object> goal_;
    float bearing_ = 0;
    float metres_ = 0;
    int shown_metres_ = -1;
};

}  // namespace level
