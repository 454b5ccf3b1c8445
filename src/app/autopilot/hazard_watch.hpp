#pragma once
// HazardWatch: what a careful driver looks out for besides traffic, read from the scene as a
// player reads it off the screen. At the start of a level it notes the shown level's gates
// (objects tagged "Gate", whose child "Boom" rises), signals (tagged "Signal", red while their
// child "Red" is shown) and people on foot who cross the road (tagged "Pedestrian"); each frame
// it tells how far ahead of the bus's front the bus must stand still: before a boom that is
// down, at a red light, short of someone on the road in front. Blast zones need no watching:
// they lie off the route the bus keeps to.
#include <limits>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class World;
class Transform;
}  // namespace platform

namespace app::autopilot {

class HazardWatch {
public:
    static constexpr float kGateMargin = 1.5f;        // metres short of a boom that is down
    static constexpr float kSignalMargin = 0.5f;      // metres short of a red light's post
    static constexpr float kPedestrianMargin = 3.5f;  // metres short of someone on the road
    static constexpr float kLaneHalfWidth = 3.0f;     // metres either side of the route watched for people
    static constexpr float kWatchAhead = 40.0f;       // metres ahead of the front watched at all
    static constexpr float kBoomOpenDegrees = 60.0f;  // a boom raised this far lets a bus through

    // Notes the active gates, signals and people on foot of `world` (the level on show), and
    // the route the bus keeps to.
    void reset(platform::World& world, std::vector<platform::Vec3> route);
    // Metres from the bus's front (`front_m` ahead of its origin) to where it must stand; infinity
    // when nothing ahead stops it.
    float stop_ahead(const platform::Transform& bus, float front_m) const;

    std::size_t watched() const { return gates_.size() + signals_.size() + people_.size(); }

private:
    struct Gate {
        platform::Ref<platform::Object> gate, boom;
    };
    struct Signal {
        platform::Ref<platform::Object> signal, red;
    };
    std::vector<Gate> gates_;
    std::vector<Signal> signals_;
    std::vector<platform::Ref<platform::Object>> people_;
    std::vector<platform::Vec3> route_;
    std::vector<platform::Object*> found_;  // scratch for the look-ups by tag
};

}  // namespace app::autopilot
