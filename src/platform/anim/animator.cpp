/*
 * Chooses which animation state plays by testing parameters, then advances its clip. Scripts write
 * parameters by index; each update() takes the first state whose conditions all hold, enters it if
 * it is not the current one, and moves the player on. rebuild() derives the parameter table and
 * tests from the described lists and has to run before states are chosen.
 */
#include "platform/anim/animator.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform::anim {

void Animator::on_create() {
    rebuild();
}

// Indices follow the order of the lists: with two bools and one float, the float has index 2.
// Changing a list and rebuilding can therefore shift indices that scripts looked up earlier.
void Animator::rebuild() {
    parameters_.clear();
    for (const auto& name : bools) parameters_.push_back({name, Kind::boolean});
    for (const auto& name : floats) parameters_.push_back({name, Kind::number});
    for (const auto& name : ints) parameters_.push_back({name, Kind::number});
    for (const auto& name : triggers) parameters_.push_back({name, Kind::trigger});
    tests_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (const AnimatorCondition& c : states[s].when) {
            const int index = parameter_index(c.parameter);
            if (index < 0) {
                log::error("object {}: animator state \"{}\" tests \"{}\", which is not a parameter",
                           object().path(), states[s].name, c.parameter);
            }
            // A condition on an unknown parameter is kept with index -1, so holds() refuses the
            // state. Dropping it would make the state easier to enter.
            tests_[s].push_back({index, c});
        }
    }
    // Emptied so that the next update() binds the clips anew.
    bindings_.clear();
    player_.stop();
    current_ = -1;
}

// The first match wins, so a name listed as both bool and float means the bool.
int Animator::parameter_index(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::set(int index, float value) {
    if (index >= 0 && static_cast<std::size_t>(index) < parameters_.size()) {
        parameters_[static_cast<std::size_t>(index)].value = value;
    }
}

float Animator::get(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= parameters_.size()) return 0;
    return parameters_[static_cast<std::size_t>(index)].value;
}

// A state without conditions holds at any time. Number limits are exclusive: with greater 1 and
// less 5, a value of 1 fails and 1.1 passes.
bool Animator::holds(std::size_t state) const {
    const bool playing_it = static_cast<int>(state) == current_ && player_.playing();
    for (const Test& t : tests_[state]) {
        if (t.parameter < 0) return false;
        const Parameter& p = parameters_[static_cast<std::size_t>(t.parameter)];
        if (p.kind == Kind::trigger && playing_it) continue;  // used up on entry, held while it plays
        const bool ok = p.kind == Kind::number ? p.value > t.condition.greater && p.value < t.condition.less
                                               : (p.value != 0) == t.condition.value;
        if (!ok) return false;
    }
    return true;
}

// The order of states is their priority, so one without conditions hides those listed after it.
int Animator::select() const {
    for (std::size_t s = 0; s < tests_.size(); ++s) {
        if (holds(s)) return static_cast<int>(s);
    }
    return -1;
}

// Expects a state that has just passed holds(), which rules out the index -1 used below.
void Animator::enter(int state) {
    current_ = state;
    for (const Test& t : tests_[static_cast<std::size_t>(state)]) {
        Parameter& p = parameters_[static_cast<std::size_t>(t.parameter)];
        // Clears only the triggers this state tests; others stay set for the states that wait for
        // them.
        if (p.kind == Kind::trigger) p.value = 0;
    }
    player_.play(bindings_[static_cast<std::size_t>(state)]);
}

std::string_view Animator::current_state() const {
    return current_ < 0 ? std::string_view()
                        : std::string_view(states[static_cast<std::size_t>(current_)].name);
}

void Animator::update() {
    if (bindings_.size() != states.size()) {
        bindings_.clear();
        bindings_.reserve(states.size());
        for (const AnimatorState& s : states) bindings_.emplace_back(s.clip, object());
    }
    const int wanted = select();
    // The current state is not entered again, which would restart its clip every frame. When no
    // state holds, the current one goes on.
    if (wanted >= 0 && wanted != current_) enter(wanted);
    if (current_ < 0) return;
    // The two speeds multiply: 2 on the animator and 0.5 on the state play the clip at its normal
    // rate.
    const float rate = speed * states[static_cast<std::size_t>(current_)].speed;
    player_.advance(world().time().delta_time * rate, listeners_);
}

}  // namespace platform::anim
