#pragma once
// Animator: plays the clip of whichever state its parameters select. Scripts set named
// parameters (bools "walk", "sit", "open"; floats; integers; triggers); every update the
// animator takes the first state in its list whose conditions all hold (a state without
// conditions always holds, so the last one is the fallback) and, when that is not the state it
// is in, starts the new state's clip from its beginning. Entering a state uses up the triggers
// its conditions test; while its clip plays on, those conditions still count as met, so a
// state entered by a trigger ("wave") plays its clip to the end. Disabling the component
// (set_enabled) freezes the pose.
//   { "type": "Animator", "bools": ["walk", "sit"], "floats": ["speed"], "triggers": ["wave"],
//     "states": [ { "name": "Sit", "when": [ { "parameter": "sit" } ], "clip": { ... } },
//                 { "name": "Walk", "when": [ { "parameter": "walk" } ], "clip": { ... } },
//                 { "name": "Idle", "clip": { ... } } ] }
// Parameters and states are read when the animator is created (an animator built in code calls
// rebuild() after filling them); setting or reading a parameter it does not have does nothing.
// Clip events call operations of the animated object's components and reach on_event listeners.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_state.hpp"
#include "platform/anim/clip_binding.hpp"
#include "platform/anim/clip_player.hpp"
#include "platform/core/component.hpp"

namespace platform::anim {

class Animator : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("bools", bools);
        v.field("floats", floats);
        v.field("ints", ints);
        v.field("triggers", triggers);
        v.field("states", states);
        v.field("speed", speed);
    }

    void on_create() override;
    void update() override;

    // Remakes parameters (at their start values) and state bindings from the fields.
    void rebuild();

    // Index of a parameter for the calls below, or -1; look it up once and keep it.
    int parameter_index(std::string_view name) const;
    void set_bool(std::string_view name, bool value) { set(parameter_index(name), value ? 1.0f : 0.0f); }
    void set_bool(int index, bool value) { set(index, value ? 1.0f : 0.0f); }
    bool get_bool(std::string_view name) const { return get(parameter_index(name)) != 0; }
    void set_float(std::string_view name, float value) { set(parameter_index(name), value); }
    void set_float(int index, float value) { set(index, value); }
    float get_float(std::string_view name) const { return get(parameter_index(name)); }
    void set_integer(std::string_view name, int value) {
        set(parameter_index(name), static_cast<float>(value));
    }
    int get_integer(std::string_view name) const { return static_cast<int>(get(parameter_index(name))); }
    void set_trigger(std::string_view name) { set(parameter_index(name), 1); }
    void reset_trigger(std::string_view name) { set(parameter_index(name), 0); }

    // The state playing ("" before the first update) and how long it has played, in clip time.
    std::string_view current_state() const;
    bool is_in_state(std::string_view name) const { return current_state() == name; }
    float state_time() const { return player_.time(); }

    void on_event(ClipEventListener listener) { listeners_.push_back(std::move(listener)); }

    std::vector<std::string> bools;
    std::vector<std::string> floats;
    std::vector<std::string> ints;
    std::vector<std::string> triggers;
    std::vector<AnimatorState> states;
    float speed = 1;

private:
    enum class Kind { boolean, number, trigger };
    struct Parameter {
        std::string name;
        Kind kind;
        float value = 0;
    };
    struct Test {
        int parameter;
        AnimatorCondition condition;
    };

    void set(int index, float value);
    float get(int index) const;
    bool holds(std::size_t state) const;
    int select() const;
    void enter(int state);

    std::vector<Parameter> parameters_;
    std::vector<std::vector<Test>> tests_;  // per state
    std::vector<ClipBinding> bindings_;     // per state, made on the first update
    std::vector<ClipEventListener> listeners_;
    ClipPlayer player_;
    int current_ = -1;
};

}  // namespace platform::anim
