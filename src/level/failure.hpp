#pragma once
// The ways a parking or passenger level is lost: Failed (the vehicle touches a barrier),
// EnemyCar (an opponent reaches the spot first) and gameover (the bus enters a game-over zone).
// Each tells its cause to the panel it shows (fail_reason.hpp); a zone says which kind it is.
#include "level/fail_reason.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class Failed final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("LevelFailed", LevelFailed);
    }
    void on_collision_enter(const platform::Contact& contact) override;
    Ref<Object> LevelFailed;
};

class EnemyCar final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("LevelFailed", LevelFailed);
    }
    void on_trigger_enter(const platform::Contact& contact) override;
    Ref<Object> LevelFailed;
};

class gameover final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("over1", over1);
        v.field("cause", cause);
    }
    void on_trigger_enter(const platform::Contact& contact) override;
    Ref<Object> over1;
    FailCause cause = FailCause::water;  // water, or the ground under a raised road (fall)

private:
    platform::Sequence end_game();
};

}  // namespace level
