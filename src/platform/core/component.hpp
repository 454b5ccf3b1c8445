#pragma once
// Component: the base of every script and engine part attached to an Object.
//
// The runtime calls the hooks below. Order guarantees:
//  - on_create runs once, when the component first sits on an object active in the hierarchy;
//    when a scene loads, every object's on_create (and on_enable) runs before any start.
//  - start runs once, before the component's first fixed_update, update or late_update.
//  - on_enable / on_disable follow the component's enabled flag and its object's activity.
//  - on_destroy runs at the end of the frame in which destruction was asked for (only for
//    components whose on_create ran).
//  - Deactivating or destroying the object stops the timed sequences its components started.
//  - on_parent_changed runs, for the components of a live object and of everything below it,
//    after the object was moved under another parent.
// Per-frame hooks (fixed_update, update, late_update) are called only for types that override
// them, found at compile time (hooks.hpp). Trigger and collision hooks are called by physics.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/contact.hpp"
#include "platform/core/hooks.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace platform {

class Object;
class Transform;
class World;
struct TypeInfo;

class Component : public Trackable {
public:
    Component() = default;
    virtual ~Component() = default;

    // Lifecycle hooks. Public so that the compile-time override check can see them.
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(const Contact&) {}
    virtual void on_trigger_stay(const Contact&) {}
    virtual void on_trigger_exit(const Contact&) {}
    virtual void on_collision_enter(const Contact&) {}
    virtual void on_collision_stay(const Contact&) {}
    virtual void on_collision_exit(const Contact&) {}
    virtual void on_application_focus(bool /*focused*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_parent_changed() {}
    // A tap on this object's collider: a pointer pressed and let go on it where no UI element
    // took the press (see platform/physics/scene_picker.hpp).
    virtual void on_pointer_click() {}

    // A component type without fields of its own describes nothing.
    template <class V>
    void describe(V&) {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    // The hooks this component's type overrides.
    HookMask hooks() const { return hooks_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object active in the hierarchy.
    bool active_and_enabled() const;

    // Starts a timed sequence owned by this component's object; it runs at once until its first wait.
    SequenceId start_sequence(Sequence sequence);
    void stop_sequence(SequenceId id);
    void stop_all_sequences();

    // Delayed and repeating calls in game time; they end when this component is destroyed.
    void invoke_after(float delay, std::function<void()> call);
    void invoke_repeating(float delay, float interval, std::function<void()> call);
    void cancel_invokes();
    bool is_invoking() const;

private:
    friend class Object;
    friend class World;
    friend class DispatchLists;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    HookMask hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;  // on_create ran
    bool started_ = false;  // start ran
    bool listed_ = false;   // in the dispatch lists (created, enabled, active)
    bool destroying_ = false;
    std::int32_t slots_[kFrameHookCount] = {-1, -1, -1};  // positions in the dispatch lists
    std::int32_t type_slot_ = -1;                         // position in the world's type index
};

}  // namespace platform
