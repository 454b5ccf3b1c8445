#pragma once
// Small level scripts: BarrierCam (a short look through a second finish camera when the bus
// drives through), hidemap (the minimap toggle), DelayStart (a 3-second real-time count-in with
// the game frozen), disableload (holds two vehicles for a moment while the level manager starts)
// and disablepath (hides its object at start).
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class BarrierCam final : public platform::Component {
public:
    void on_trigger_enter(const platform::Contact& contact) override;
};

class hidemap final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("mapstate", mapstate);
        v.operation("hidemap1", &hidemap::hidemap1);
    }
    void start() override;
    void hidemap1();

    Ref<Object> map;  // the object tagged "map", found 1.5 s after start
    bool mapstate = false;

private:
    platform::Sequence find_map();
};

class DelayStart final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Countdown", Countdown);
    }
    void start() override;
    Ref<Object> Countdown;

private:
    platform::Sequence count_in();
};

class disableload final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("b1", b1);
        v.field("b3", b3);
        v.field("levelmanager", levelmanager);
    }
    void start() override;
    Ref<Object> b1;
    Ref<Object> b3;
    Ref<Object> levelmanager;

private:
    platform::Sequence hold();
};

class disablepath final : public platform::Component {
public:
    void start() override { object().set_active(false); }
};

}  // namespace level
