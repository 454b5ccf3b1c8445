#pragma once
// WindowEvents: what the window reports, in the engine's terms. The SDL window translates its
// events into these calls; the desktop front end routes them to the UI dispatcher, the driving
// keys and its own actions. Pointer points are drawable pixels with the origin at the lower left;
// each pointer has an id of its own: the mouse is kMousePointer, every finger on a touch screen
// another, so several fingers press at once.
#include <cstdint>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace app::desktop {

// The keys the game listens to (scan codes, so WASD stays in place on any keyboard layout).
enum class Key : std::uint8_t {
    up,
    down,
    left,
    right,
    w,
    a,
    s,
    d,
    space,
    h,
    l,
    i,
    o,
    c,
    v,
    p,
    t,
    escape,
    enter,
    backspace,
    f11,
    f12,
    num1,
    num2,
    n,
    count
};

// cancel: the system took the pointer away (a touch the browser claimed); its press ends unclicked.
enum class PointerPhase : std::uint8_t { down, move, up, cancel };

using platform::ui::PointerId;
inline constexpr PointerId kMousePointer = 0;

// The first game controller's state, read each frame (sticks and triggers -1..1 / 0..1).
struct GamepadState {
    bool connected = false;
    float steer = 0;
    float throttle = 0;
    float brake = 0;
    bool handbrake = false;
    bool horn = false;
};

class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void key(Key key, bool down) = 0;  // repeats are not reported
    virtual void pointer(PointerPhase phase, platform::Vec2 point, PointerId id) = 0;
    virtual void text(std::string_view utf8) = 0;
    virtual void close() = 0;
    // The window lost (false) or got back (true) the focus, or was minimised or restored.
    virtual void focus(bool /*foreground*/) {}
};

}  // namespace app::desktop
