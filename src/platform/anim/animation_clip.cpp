/*
 * Works out how long a clip lasts and what a key track holds at a given time. Both samplers share
 * one search for the surrounding keys and differ only in how they blend.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>

namespace platform::anim {

namespace {

// The pair of keys around `time` and how far between them it lies (0..1).
struct Span {
    const Keyframe* a;
    const Keyframe* b;
    float t;
};

// Needs at least one key, in time order. For keys at 1 s and 3 s, time 1.5 gives t = 0.25.
Span find_span(const std::vector<Keyframe>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    // Finds the first key later than time. The two returns above ensure that it exists and has a
    // key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float gap = b.time - a.time;
    return {&a, &b, gap > 0 ? (time - a.time) / gap : 1.0f};
}

}  // namespace

float AnimationClip::duration() const {
    // A set length wins even when keys or events lie beyond it.
    if (length > 0) return length;
    float end = 0;
    for (const ClipCurve& c : curves) {
        for (const auto* track : {&c.position, &c.rotation, &c.scale}) {
            if (!track->empty()) end = std::max(end, track->back().time);
        }
    }
    for (const ClipEvent& e : events) end = std::max(end, e.time);
    return end;
}

Vec3 AnimationClip::sample(const std::vector<Keyframe>& keys, float time) {
    const Span s = find_span(keys, time);
    return lerp(s.a->value, s.b->value, s.t);
}

Quat AnimationClip::sample_rotation(const std::vector<Keyframe>& keys, float time) {
    const Span s = find_span(keys, time);
    // Equal pointers mean a held end key, so there is nothing to blend.
    if (s.a == s.b) return Quat::euler_degrees(s.a->value);
    return slerp(Quat::euler_degrees(s.a->value), Quat::euler_degrees(s.b->value), s.t);
}

}  // namespace platform::anim
