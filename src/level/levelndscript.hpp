#pragma once
// levelndscript: the mission-end script of a gameplay scene and the owner of the level's
// remaining-target count. Each target object adds 1 to totalenemy when it starts; the drop-off
// sequence and the hub's next, replay and vehicle-selection moves set it back to 0; the
// progress writers act only while it is 0.
#include <cstdint>

#include "platform/core/component.hpp"

namespace level {

class levelndscript final : public platform::Component {
public:
    // A level abandoned through Home or the main menu leaves its count behind; a gameplay scene
    // starts from 0 before any target counts itself in (targets add on their first frame).
    void on_create() override { totalenemy = 0; }

    static inline std::int32_t totalenemy = 0;
};

}  // namespace level
