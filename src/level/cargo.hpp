#pragma once
// Cargo variants of the passenger levels: loadbox (a loading bay that holds the vehicle while
// cargo is loaded), boxload and manageload (which cargo shows at start), Package (a parcel that
// explodes once when a vehicle hits it and then goes away), fire (a fire lit by a falling box),
// and marker scripts with no behaviour (loadbarrel, detachload, childcount).
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class loadbox final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("load", load);
        v.field("fade", fade);
    }
    void on_trigger_enter(const platform::Contact& contact) override;

    Ref<Object> load;
    Ref<Object> fade;
    Ref<Object> car;  // the vehicle of the object tagged "Player", found on arrival

private:
    platform::Sequence loadluggage();
    void set_vehicle_enabled(bool enabled);
};

class boxload final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("loadtodisable", loadtodisable);
    }
    void start() override;
    Ref<Object> loadtodisable;
};

class manageload final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("uperbox", uperbox);
        v.field("uperbarel", uperbarel);
    }
    void start() override;
    Ref<Object> uperbox;
    Ref<Object> uperbarel;
};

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

class loadbarrel final : public platform::Component {};
class detachload final : public platform::Component {};
class childcount final : public platform::Component {};

}  // namespace level
