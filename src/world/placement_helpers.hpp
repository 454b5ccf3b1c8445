#pragma once
// Placing an object from another's position:
//   FallowPlayer           first frame: goes to Player's position plus Offest (once, not followed)
//   MoveCameraToCharacter  every frame: goes to Target's position
//   testinstiate           first frame: a copy of garagedate at a fixed spot
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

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
