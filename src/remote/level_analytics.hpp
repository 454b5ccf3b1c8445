#pragma once
// Level_Analytics: reports a level moment to the analytics service each time its object is
// enabled: a start, a completion (the level-up event) or a failure (the level-end event), with
// the level number and the mode name taken from the scene being played and the hub's
// current-level variables. There is no de-duplication: each enable sends one event.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/reflect/field_traits.hpp"

namespace remote {

enum class LevelState : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

constexpr platform::EnumLimits enum_limits(LevelState) {
    return {0, 3};
}

class Level_Analytics final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("levelState", levelState);
        v.operation("SendEvent", &Level_Analytics::SendEvent);
    }

    void on_enable() override { SendEvent(); }

    void SendEvent();

    LevelState levelState = LevelState::Undefined;
};

}  // namespace remote
