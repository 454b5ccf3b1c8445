#pragma once
// Cargo lying by the road of a cargo passenger level: Package, a parcel that explodes once when
// a vehicle hits it and then goes away, and fire, lit when a falling box lands in it.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class Package final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Explosion", Explosion);
        v.field("Once", Once);
    }
    void start() override { Once = true; }
    void on_collision_enter(const platform::Contact& contact) override;

    Ref<Object> Explosion;  // effect template copied on the first hit
    bool Once = false;
};

class fire final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Fire", Fire);
    }
    void start() override;
    void on_collision_enter(const platform::Contact& contact) override;
    Ref<Object> Fire;
};

}  // namespace level
