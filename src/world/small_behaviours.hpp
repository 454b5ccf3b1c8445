#pragma once
// One-line behaviours of the level scenes:
//   rigidkinamatic         first frame: its rigid body no longer moved by physics
//   soundOff               first frame: switches off the vehicle on its object (drive and engine sound)
//   FallowPlayer           first frame: goes to Player's position plus Offest (once)
//   MoveCameraToCharacter  every frame: goes to Target's position
//   playaudio              1.5 s after the first frame: plays `message` on its own audio source
//   resumevolume           first frame: full master volume unless the player muted the game
//   testinstiate           first frame: a copy of garagedate at a fixed spot
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace world {

class rigidkinamatic final : public platform::Component {
public:
    void start() override;
};

class soundOff final : public platform::Component {
public:
    void start() override;
};

class FallowPlayer final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Player", Player);
        v.field("Offest", Offest);
    }
    void start() override;

    platform::Ref<platform::Object> Player;
    platform::Vec3 Offest;
};

class MoveCameraToCharacter final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Target", Target);
    }
    void update() override;

    platform::Ref<platform::Object> Target;
};

class playaudio final : public platform::Component {
public:
    static constexpr float kDelay = 1.5f;

    template <class V>
    void describe(V& v) {
        v.field("message", message);
    }
    void start() override { start_sequence(play_later()); }

    std::string message;

private:
    platform::Sequence play_later();
};

class resumevolume final : public platform::Component {
public:
    void start() override;
};

class testinstiate final : public platform::Component {
public:
    static constexpr platform::Vec3 kSpot{171.2f, 172.32f, -0.1875f};

    template <class V>
    void describe(V& v) {
        v.field("garagedate", garagedate);
    }
    void start() override;

    platform::Ref<platform::Object> garagedate;
};

}  // namespace world
