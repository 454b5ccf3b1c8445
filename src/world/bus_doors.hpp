#pragma once
// BusDoors: the passenger door of a bus, on the bus's "Doors" object. Its children are the door
// leaves, each pivoting about its own hinge (its origin): when the doors open the leaves swing
// out about their vertical axis (from where the scene placed them), the first one way and the
// next the other, over open_seconds;
// closing swings them back. The stops open them while the bus stands for boarding or alighting.
//   { "type": "BusDoors", "open_degrees": 80, "open_seconds": 0.8 }
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace world {

class BusDoors final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("open_degrees", open_degrees);
        v.field("open_seconds", open_seconds);
    }

    void start() override;
    void update() override;

    void set_open(bool open) { open_ = open; }
    bool is_open() const { return open_; }
    // 0 shut .. 1 wide open, where the leaves are now.
    float openness() const { return openness_; }

    float open_degrees = 80.0f;
    float open_seconds = 0.8f;

private:
    void place_leaves();

    struct Leaf {
        platform::Object* object;
        platform::Quat shut;  // its rotation as placed in the scene, doors shut
    };
    std::vector<Leaf> leaves_;
    bool open_ = false;
    float openness_ = 0;
};

// Opens or closes the doors of this bus (searched among its children), if it has any.
void set_bus_doors_open(platform::Object* bus, bool open);

}  // namespace world
