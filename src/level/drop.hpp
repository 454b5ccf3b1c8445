#pragma once
// drop: a drop-off stop of a passenger level. drop1 is true while the passengers alight; the
// alighting walkers and the passenger count-down read it.
#include "platform/core/component.hpp"

namespace level {

class drop final : public platform::Component {
public:
    void on_create() override { drop1 = false; }
    static inline bool drop1 = false;
};

}  // namespace level
