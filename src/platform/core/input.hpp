#pragma once
// Input: the keyboard and the device's tilt as scripts read them. Front ends report key changes
// and the tilt as they happen, between frames; scripts ask in their hooks. A key "goes down" on
// the first frame that runs after its press and "comes up" on the first frame after its
// release, so a press is seen exactly once whatever the frame rate. Where no keyboard exists
// (headless runs, phones) nothing is ever held. Reached through `world.services().input`.
#include <array>
#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/reflect/field_traits.hpp"

namespace platform {

// The keys scripts listen to.
enum class KeyCode : std::uint8_t {
    up_arrow,
    down_arrow,
    left_arrow,
    right_arrow,
    alpha1,  // the "1" key of the top row
    alpha2,
    n,
    w,
    a,
    s,
    d,
    count
};
constexpr EnumLimits enum_limits(KeyCode) {
    return {0, static_cast<long long>(KeyCode::count) - 1};
}

class Input {
public:
    explicit Input(const Time& time) : time_(time) {}

    // A key went down or up (repeats while held are ignored).
    void set_key(KeyCode key, bool down);
    bool held(KeyCode key) const { return state(key).held; }
    // Hooks see frame numbers from 1 on, so a key never pressed (frame 0) never matches.
    bool went_down(KeyCode key) const { return state(key).down_frame == time_.frame_count; }
    bool went_up(KeyCode key) const { return state(key).up_frame == time_.frame_count; }

    // The device's acceleration in g, in its own frame: x to the right when held upright.
    Vec3 acceleration{};

private:
    struct KeyState {
        bool held = false;
        std::uint64_t down_frame = 0;
        std::uint64_t up_frame = 0;
    };
    const KeyState& state(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }

    const Time& time_;
    std::array<KeyState, static_cast<std::size_t>(KeyCode::count)> keys_{};
};

}  // namespace platform
