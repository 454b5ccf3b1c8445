#pragma once
// Turntable: turns its object about the world's up axis at a steady speed, in game time (the
// showroom stage under a menu's bus).
#include "platform/core/component.hpp"

namespace world {

class Turntable final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("degrees_per_second", degrees_per_second);
    }
    void update() override;

    float degrees_per_second = 12;
};

}  // namespace world
