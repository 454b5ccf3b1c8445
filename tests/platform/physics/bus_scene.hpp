#pragma once
// The scene the vehicle tests drive in: a bus facing +Z at the start of a 3 km road whose top is
// at y = 0, with any more objects on the road.
#include <fmt/format.h>

#include <string>

namespace platform::physics::test {

struct BusScene {
    int mass_kg = 12000;
    std::string vehicle_fields = "";  // more fields of the VehicleController, each starting with ", "
    std::string children = "[]";
    std::string more = "";  // more objects on the road, each ending with ","
};

inline std::string bus_scene(const BusScene& s) {
    return fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Road", "position": [0, -0.5, 1400], "components": [ {{ "type": "BoxCollider", "size": [400, 1, 3000] }} ] }},{}
        {{ "name": "Bus", "position": [0, 1.3, 0], "components": [
            {{ "type": "RigidBody", "mass": {}, "angular_drag": 0.5 }},
            {{ "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2.5, 3, 12] }},
            {{ "type": "VehicleController" {} }} ],
          "children": {} }} ] }})",
                       s.more, s.mass_kg, s.vehicle_fields, s.children);
}

}  // namespace platform::physics::test
