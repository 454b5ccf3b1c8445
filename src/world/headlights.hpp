#pragma once
// headlights: owner of the process-wide headlight flag that the in-level lights follow.
#include "platform/core/component.hpp"

namespace world {

class headlights final : public platform::Component {
public:
    static inline bool lightson = false;
};

}  // namespace world
