#pragma once
// UiDispatcher: delivers pointer and keyboard input to the UI. It is a System: it joins the
// frame at the ui phase (after late_update), where it delivers the input queued since the last
// frame, in order.
//
// Feeding it (front end, autopilot, tests):
//   set_screen_size(pixels)       the window's drawable size; canvases scale to it (headless
//                                 default 1280x720). Pushed to every canvas each frame.
//   pointer_down/move/up(point, id)
//                                 points in screen pixels, origin at the LOWER left, y up (a
//                                 window system with a top-left origin passes height - y); `id`
//                                 names the pointer (the mouse is 0, each finger its own id)
//   text_input(utf8), key(UiKey)  typing into the focused input field
//   press(world, "/Canvas/Play")  presses a control by object path at once, through the same
//                                 hit test, and says why when it cannot
//
// Hit test: the topmost hit-testable graphic under the point, where canvases stack by sort
// order and, within a canvas, later in hierarchy order is on top. A graphic is hit-testable when
// it is a raycast target, enabled, active in the hierarchy and no canvas group above it lets
// presses pass through. The hit goes to the nearest enabled control on or above the graphic's
// object; one that is not interactable swallows it. Each canvas keeps a flat list of its
// hit-testable graphics, so a press costs a scan of that list and no tree walk. A control under
// a PressGuard that refuses the press (its panel has just appeared) takes none, and one whose
// guard appeared after the press began is not clicked when it is let go.
//
// Several pointers press at once (a finger on the accelerator while another turns the wheel):
// each pointer's press, drags and release are its own, up to kMaxPointers at a time. A control
// held by one pointer takes no second one until it is let go.
//
// A press that no UI graphic takes, let go near where it began with no graphic there either,
// is a tap on the world: it goes to the world-tap handler the front end set (a ray into the
// 3D scene, see platform/physics/scene_picker.hpp).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/runtime.hpp"
#include "platform/ui/canvas.hpp"

namespace platform::ui {

class Graphic;
class InputField;
class Selectable;

enum class UiKey : std::uint8_t { backspace, enter, escape };

// Which pointer an event comes from: the mouse is 0, touches bring their own ids.
using PointerId = std::int64_t;

struct UiHit {
    Graphic* graphic = nullptr;     // topmost hit-testable graphic under the point
    Selectable* control = nullptr;  // the control it passes presses to (interactable or not)
    Canvas* canvas = nullptr;
    Vec2 point;  // the point in the canvas's units
};

struct PressResult {
    bool pressed = false;
    std::string reason;  // why not, when not pressed
    explicit operator bool() const { return pressed; }
};

class UiDispatcher final : public System {
public:
    using WorldTap = std::function<void(World&, Vec2 screen_point)>;

    void set_screen_size(Vec2 pixels) { screen_size_ = pixels; }
    void set_world_tap(WorldTap tap) { world_tap_ = std::move(tap); }
    Vec2 screen_size() const { return screen_size_; }

    // At most this many pointers press at once; a pointer beyond them is ignored until one lifts.
    static constexpr std::size_t kMaxPointers = 10;

    // Queued until the next ui phase.
    void pointer_down(Vec2 screen_point, PointerId id = 0) { queue(Event::Kind::down, screen_point, id); }
    void pointer_move(Vec2 screen_point, PointerId id = 0) { queue(Event::Kind::move, screen_point, id); }
    void pointer_up(Vec2 screen_point, PointerId id = 0) { queue(Event::Kind::up, screen_point, id); }
    // The pointer went up where the UI cannot see it (something drawn over the whole UI took
    // it): its press under way ends without a click.
    void cancel_press(PointerId id = 0) { queue(Event::Kind::cancel, {}, id); }
    void click(Vec2 screen_point);
    // How many pointers are down now (as of the last ui phase).
    std::size_t pointers_down() const;
    void text_input(std::string_view utf8);
    void key(UiKey key);

    void ui(World& world) override;

    // What a press at this point would hit now.
    UiHit hit_test(World& world, Vec2 screen_point);
    // Presses the control on the object at `path` now, at the middle of its visible part.
    // Fails, changing nothing, when the object or control is missing, inactive or disabled,
    // its graphic is hidden or lets presses through, it is off screen, covered by another
    // graphic, or not interactable.
    PressResult press(World& world, std::string_view path);
    // The same checks as press, without pressing; where it would press goes to screen_point.
    PressResult check_press(World& world, std::string_view path, Vec2* screen_point = nullptr);

    InputField* focused() const;
    // The enabled canvases, top first (as of the last hit test or ui phase).
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct Event {
        enum class Kind : std::uint8_t { down, move, up, cancel, text, key } kind;
        Vec2 point;
        PointerId pointer = 0;
        UiKey key = UiKey::enter;
        std::uint32_t text_begin = 0;
        std::uint32_t text_size = 0;
    };
    // What one pointer is pressing, from its down to its up.
    struct Press {
        bool down = false;
        PointerId pointer = 0;
        Ref<Selectable> control;  // the control it pressed, if any
        Ref<Canvas> canvas;       // the canvas of that control
        double at = 0;            // real time of the press
        bool on_world = false;    // it began where no UI graphic was
        Vec2 world_point;         // and there
    };
    // The pointer id `press(world, path)` presses with: no device has it.
    static constexpr PointerId kScriptedPointer = -1;

    void queue(Event::Kind kind, Vec2 point, PointerId id = 0) { events_.push_back({kind, point, id}); }
    // The press of pointer `id`, or null when it is not down.
    Press* press_of(PointerId id);
    // A free slot for a new press of `id` (null when every slot is taken).
    Press* new_press(PointerId id);
    // Whether a pointer other than `p` holds `control`.
    bool held_elsewhere(const Press& p, const Selectable* control) const;
    void down_at(World& world, PointerId id, Vec2 screen_point);
    void cancel(PointerId id, Vec2 screen_point);
    // Finds the enabled canvases, gives them the screen size and sorts them top first.
    void gather(World& world);
    // The hit test over the canvases gathered last.
    UiHit find_hit(Vec2 screen_point);
    PressResult check(World& world, std::string_view path, Vec2& screen_point, UiHit& hit);
    void press_at(Press& p, const UiHit& hit, double now);
    void release_at(World& world, Press& p, Vec2 screen_point);
    void tap_world(World& world, const Press& p, Vec2 screen_point);
    void drag_to(const Press& p, Vec2 screen_point);
    void end_focus();

    // How far a tap on the world may move between press and release, in screen pixels.
    static constexpr float kTapSlop = 24;

    Vec2 screen_size_ = Canvas::kDefaultScreen;
    WorldTap world_tap_;
    std::array<Press, kMaxPointers> presses_{};
    std::vector<Event> events_;
    std::vector<Event> draining_;
    std::string text_;
    std::string draining_text_;
    std::vector<Canvas*> canvases_;
    Ref<InputField> focused_;
};

}  // namespace platform::ui
