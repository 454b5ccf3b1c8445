#pragma once
// The loading bay of a cargo passenger level: loadbox holds the vehicle while cargo is loaded;
// boxload and manageload decide which cargo shows at start; loadbarrel, detachload and
// childcount mark the cargo's objects and do nothing themselves.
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

class loadbarrel final : public platform::Component {};
class detachload final : public platform::Component {};
class childcount final : public platform::Component {};

}  // namespace level
