#pragma once
// The records an Animator is made of: a state plays a clip while its conditions hold.
// A condition on a bool or trigger parameter holds when the parameter equals `value`; one on a
// float or integer parameter holds when the parameter lies strictly between `greater` and `less`.
//   { "name": "Walk", "when": [ { "parameter": "walk" } ], "clip": { ... } }
//   { "name": "Run", "when": [ { "parameter": "speed", "greater": 3 } ], "clip": { ... } }
#include <string>
#include <vector>

#include "platform/anim/animation_clip.hpp"

namespace platform::anim {

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
    float greater = -1e30f;
    float less = 1e30f;

    template <class V>
    void describe(V& v) {
        v.field("parameter", parameter);
        v.field("value", value);
        v.field("greater", greater);
        v.field("less", less);
    }
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<AnimatorCondition> when;  // all must hold; none: always holds

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("clip", clip);
        v.field("speed", speed);
        v.field("when", when);
    }
};

}  // namespace platform::anim
