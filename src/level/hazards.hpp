#pragma once
// Road hazards: barrierUpDown (a gate that moves when a player arrives), openbarrier (a signal
// that turns green for the player) and blast (an explosive zone that throws the bus up and ends
// the level three seconds later).
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class barrierUpDown final : public platform::Component {
public:
    void on_trigger_enter(const platform::Contact& contact) override;
};

class openbarrier final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("red", red);
        v.field("green", green);
    }
    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;
    Ref<Object> red;
    Ref<Object> green;
};

class blast final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("explosion", explosion);
        v.field("gameOverPanel", gameOverPanel);
    }
    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;
    Ref<Object> explosion;
    Ref<Object> gameOverPanel;

private:
    platform::Sequence WaitAndDie();
    // A zone goes off once: the bus's other parts entering after it change nothing.
    bool gone_off_ = false;
};

}  // namespace level
