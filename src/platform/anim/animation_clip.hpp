#pragma once
// AnimationClip: keyframed motion of an object and its children, and events at set times.
// Each curve names a child by relative path ("" for the animated object itself, "Door/Hinge"
// below it) and keys its local position, rotation (Euler degrees) and scale; values between
// keys are interpolated (rotations along the shortest arc) and held beyond the first and last
// key. An event calls the operation of its name on the animated object's components (the one
// that takes no argument), and is passed to listeners registered by scripts.
// Clips are data in scene files, inside the Animator or LegacyAnimation that plays them:
//   { "name": "Open", "loop": false,
//     "curves": [ { "path": "Door", "rotation": [ { "time": 0, "value": [0, 0, 0] },
//                                                 { "time": 1, "value": [0, 90, 0] } ] } ],
//     "events": [ { "time": 1, "name": "DoorOpened" } ] }
// Keys are listed in time order.
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::anim {

struct Keyframe {
    float time = 0;
    Vec3 value;

    template <class V>
    void describe(V& v) {
        v.field("time", time);
        v.field("value", value);
    }
};

struct ClipCurve {
    std::string path;
    std::vector<Keyframe> position;
    std::vector<Keyframe> rotation;
    std::vector<Keyframe> scale;

    template <class V>
    void describe(V& v) {
        v.field("path", path);
        v.field("position", position);
        v.field("rotation", rotation);
        v.field("scale", scale);
    }
};

struct ClipEvent {
    float time = 0;
    std::string name;

    template <class V>
    void describe(V& v) {
        v.field("time", time);
        v.field("name", name);
    }
};

class AnimationClip {
public:
    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("loop", loop);
        v.field("length", length);
        v.field("curves", curves);
        v.field("events", events);
    }

    // Seconds the clip lasts: `length` when set, else the time of its last key or event.
    float duration() const;

    // A key track at `time`; tracks must not be empty.
    static Vec3 sample(const std::vector<Keyframe>& keys, float time);
    static Quat sample_rotation(const std::vector<Keyframe>& keys, float time);

    std::string name;
    bool loop = false;  // wrap around at the end, else stop there holding the last pose
    float length = 0;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;
};

}  // namespace platform::anim
