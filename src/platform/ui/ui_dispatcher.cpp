/*
 * Replays queued pointer, text and key input in order of arrival against the world's canvases. A
 * down event is hit-tested and its control stored in a press slot; later moves and the up reach
 * that control through the slot, wherever the pointer has gone. A press that meets no graphic is
 * marked as a world press and may end in the tap callback. Scripted presses pass check first, then
 * use the same press_at and release_at as real ones. Canvases are gathered anew for each ui call
 * and hit test, because handlers in between can change the scene.
 */
#include "platform/ui/ui_dispatcher.hpp"

#include "platform/ui/rect_layout.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/press_guard.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

namespace {

// The control a hit on `g` goes to: the nearest enabled one on its object or above.
Selectable* control_of(const Graphic& g) {
    for (const Object* at = &g.object(); at; at = at->parent()) {
        for (const auto& c : at->components()) {
            // A disabled control is passed over and the search climbs on, but one that is enabled
            // and merely not interactable is returned, so it can swallow the press.
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->active_and_enabled()) return s;
        }
    }
    return nullptr;
}

// Rectangles that do not meet give a negative extent: 0..10 and 20..30 yield min 20 and max 10.
// Callers must test the width and height.
Rect intersection(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

PressResult refused(std::string_view path, std::string_view why) {
    return {false, std::string(path).append(" ").append(why)};
}

}  // namespace

void UiDispatcher::click(Vec2 screen_point) {
    pointer_down(screen_point);
    pointer_up(screen_point);
}

void UiDispatcher::text_input(std::string_view utf8) {
    Event e{Event::Kind::text, {}};
    // The event stores an offset and a byte count, not a view, because text_ may reallocate as
    // more is appended. After "ab", typing "c" is stored as begin 2, size 1.
    e.text_begin = static_cast<std::uint32_t>(text_.size());
    e.text_size = static_cast<std::uint32_t>(utf8.size());
    text_.append(utf8);
    events_.push_back(e);
}

void UiDispatcher::key(UiKey key) {
    Event e{Event::Kind::key, {}};
    e.key = key;
    events_.push_back(e);
}

InputField* UiDispatcher::focused() const {
    InputField* f = focused_.get();
    // The field can stop being focused on its own, so the stored reference counts only while the
    // field agrees.
    return f && f->focused() ? f : nullptr;
}

void UiDispatcher::gather(World& world) {
    canvases_.clear();
    world.find_objects_of_type(canvases_);
    for (Canvas* c : canvases_) c->set_screen_size(screen_size_);
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        // Highest sort order comes first, and among equals the one enabled last, so find_hit can
        // stop at the first hit it accepts.
        if (a->sort_order() != b->sort_order()) return a->sort_order() > b->sort_order();
        return a->enable_sequence() > b->enable_sequence();
    });
}

UiDispatcher::Press* UiDispatcher::press_of(PointerId id) {
    for (Press& p : presses_) {
        if (p.down && p.pointer == id) return &p;
    }
    return nullptr;
}

UiDispatcher::Press* UiDispatcher::new_press(PointerId id) {
    for (Press& p : presses_) {
        if (!p.down) {
            p = {};
            p.down = true;
            p.pointer = id;
            return &p;
        }
    }
    // With all slots in use the new pointer gets none, and its later moves and ups are ignored
    // because press_of finds nothing.
    return nullptr;
}

bool UiDispatcher::held_elsewhere(const Press& p, const Selectable* control) const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const Press& other) {
        return &other != &p && other.down && other.control.get() == control;
    });
}

std::size_t UiDispatcher::pointers_down() const {
    return static_cast<std::size_t>(
        std::count_if(presses_.begin(), presses_.end(), [](const Press& p) { return p.down; }));
}

void UiDispatcher::ui(World& world) {
    gather(world);
    // Handlers may queue more input; it waits for the next frame.
    draining_.swap(events_);
    // The text is swapped together with the events, since their offsets index into it.
    draining_text_.swap(text_);
    for (const Event& e : draining_) {
        switch (e.kind) {
            case Event::Kind::down:
                down_at(world, e.pointer, e.point);
                break;
            case Event::Kind::move:
                if (const Press* p = press_of(e.pointer)) drag_to(*p, e.point);
                break;
            case Event::Kind::up:
                if (Press* p = press_of(e.pointer)) {
                    release_at(world, *p, e.point);
                    // release_at clears only the control and canvas, so the world mark and
                    // starting point are still there for the tap. The slot counts as down until
                    // both calls return.
                    if (p->on_world) tap_world(world, *p, e.point);
                    p->down = false;
                }
                break;
            case Event::Kind::cancel:
                cancel(e.pointer, e.point);
                break;
            case Event::Kind::text:
                if (InputField* f = focused(); f && f->is_interactable())
                    f->type(std::string_view(draining_text_).substr(e.text_begin, e.text_size));
                break;
            case Event::Kind::key:
                if (InputField* f = focused(); f && f->is_interactable()) {
                    if (e.key == UiKey::backspace) {
                        f->backspace();
                    } else {
                        end_focus();
                    }
                }
                break;
        }
    }
    draining_.clear();
    draining_text_.clear();
}

void UiDispatcher::down_at(World& world, PointerId id, Vec2 screen_point) {
    // A pointer reported down twice lost its up somewhere: its first press ends without a click.
    cancel(id, screen_point);
    Press* p = new_press(id);
    if (!p) return;
    const UiHit hit = hit_test(world, screen_point);
    p->on_world = hit.graphic == nullptr;
    p->world_point = screen_point;
    press_at(*p, hit, world.time().real_time);
}

void UiDispatcher::cancel(PointerId id, Vec2 screen_point) {
    Press* p = press_of(id);
    if (!p) return;
    // Passing false for over lets the control drop its pressed state without a click.
    if (Selectable* control = p->control.get(); control && p->canvas)
        control->pointer_up(p->canvas->to_canvas(screen_point), false);
    *p = {};
}

void UiDispatcher::tap_world(World& world, const Press& p, Vec2 screen_point) {
    const float dx = screen_point.x - p.world_point.x, dy = screen_point.y - p.world_point.y;
    // Squared distances avoid a root, and a move of exactly the slop still counts as a tap. An
    // offset of 3 and 4 gives 25, which passes for a slop of 5 or more.
    if (!world_tap_ || dx * dx + dy * dy > kTapSlop * kTapSlop) return;
    if (hit_test(world, screen_point).graphic) return;  // a panel came up over the world meanwhile
    world_tap_(world, screen_point);
}

UiHit UiDispatcher::hit_test(World& world, Vec2 screen_point) {
    gather(world);
    return find_hit(screen_point);
}

UiHit UiDispatcher::find_hit(Vec2 screen_point) {
    for (Canvas* canvas : canvases_) {
        const Vec2 p = canvas->to_canvas(screen_point);
        HitList& list = canvas->hit_list();
        list.refresh(*canvas);
        const auto rects = list.rects();
        // Walks from the last entry to the first, so later graphics win. A graphic whose groups
        // refuse raycasts is skipped and the search goes on below it; any other ends the search
        // even without a control, which is how a plain panel blocks what lies behind.
        for (std::size_t i = rects.size(); i-- > 0;) {
            if (!rects[i].contains(p)) continue;
            Graphic* g = list.graphics()[i];
            if (CanvasGroup::allows_raycasts(g->object())) return {g, control_of(*g), canvas, p};
        }
    }
    return {};
}

void UiDispatcher::press_at(Press& p, const UiHit& hit, double now) {
    Selectable* control = hit.control && hit.control->is_interactable() ? hit.control : nullptr;
    if (control && PressGuard::refuses_press(control->object(), now)) control = nullptr;
    if (control && held_elsewhere(p, control)) control = nullptr;  // one pointer per control
    // A press anywhere but on the focused field ends its editing, including one on empty world or
    // on a control that was just refused.
    if (InputField* f = focused(); f && f != control) end_focus();
    if (!control) return;
    p.control.reset(control);
    p.at = now;
    p.canvas.reset(hit.canvas);
    control->pointer_down(hit.point);
}

void UiDispatcher::drag_to(const Press& p, Vec2 screen_point) {
    Selectable* control = p.control.get();
    const Canvas* canvas = p.canvas.get();
    // A control that stops being interactable gets no drags but keeps the capture, so they resume
    // if it recovers before the release.
    if (control && canvas && control->is_interactable())
        control->pointer_drag(canvas->to_canvas(screen_point));
}

void UiDispatcher::release_at(World& world, Press& p, Vec2 screen_point) {
    Selectable* control = p.control.get();
    const Canvas* canvas = p.canvas.get();
    // Emptied before any handler runs, so a click handler can script a press on this same control
    // without being told it is held.
    p.control.reset();
    p.canvas.reset();
    if (!control || !canvas) return;
    // The hit is tested again because the scene may have changed since the press. A release on a
    // child label still counts, as control_of climbs to the same control.
    const bool over = hit_test(world, screen_point).control == control &&
                      !PressGuard::appeared_since(control->object(), p.at);
    control->pointer_up(canvas->to_canvas(screen_point), over);
    if (auto* field = dynamic_cast<InputField*>(control); field && field->focused()) focused_.reset(field);
}

void UiDispatcher::end_focus() {
    InputField* f = focused_.get();
    // The reference is cleared first, so whatever end_edit sets off finds no focused field here.
    focused_.reset();
    if (f) f->end_edit();
}

PressResult UiDispatcher::check_press(World& world, std::string_view path, Vec2* screen_point) {
    Vec2 point;
    UiHit hit;
    PressResult result = check(world, path, point, hit);
    if (result && screen_point) *screen_point = point;
    return result;
}

PressResult UiDispatcher::press(World& world, std::string_view path) {
    Vec2 point;
    UiHit hit;
    PressResult result = check(world, path, point, hit);
    if (!result) return result;
    // This press lives outside presses_, so it works when all slots are taken and pointers_down
    // does not count it.
    Press scripted;
    scripted.down = true;
    scripted.pointer = kScriptedPointer;
    press_at(scripted, hit, world.time().real_time);
    release_at(world, scripted, point);
    return result;
}

// Tests run from existence to visibility to an actual hit, and the first failure supplies the
// reason. On success the caller gets a point and a hit ready for press_at.
PressResult UiDispatcher::check(World& world, std::string_view path, Vec2& screen_point, UiHit& hit) {
    Object* o = world.find_path(path);
    if (!o) return refused(path, "does not exist");
    Selectable* control = o->get_component<Selectable>();
    if (!control) return refused(path, "has no control (button, toggle, slider, scroll bar or input field)");
    if (!o->active_in_hierarchy()) return refused(path, "is inactive");
    if (!control->enabled()) return refused(path, "has its control disabled");
    Graphic* g = control->target_graphic();
    if (!g) g = o->get_component<Graphic>();
    if (!g) return refused(path, "has no graphic to press");
    if (!g->active_and_enabled()) return refused(path, "has its graphic hidden");
    if (!g->raycast_target()) return refused(path, "has a graphic that is not a raycast target");
    Canvas* canvas = g->canvas();
    if (!canvas || !g->hit_testable()) return refused(path, "is not under a canvas");
    if (!canvas->active_and_enabled()) return refused(path, "is on a hidden canvas");
    if (!CanvasGroup::allows_raycasts(g->object()))
        return refused(path, "is under a canvas group that lets presses through");
    if (RectLayout::scaled_to_nothing(g->object())) return refused(path, "is scaled to nothing");
    // Gathering comes before the scale is read because it hands the canvases the current screen
    // size.
    gather(world);
    const Rect screen{{0, 0}, screen_size_};
    // Clipping first keeps the point on screen. At scale 2, canvas units 100..200 become 200..400;
    // a screen 300 wide leaves 200..300, so the press lands at 250.
    const Rect visible = intersection(g->rect().scaled(canvas->scale()), screen);
    if (visible.width() <= 0 || visible.height() <= 0) return refused(path, "is off screen");
    screen_point = visible.center();
    hit = find_hit(screen_point);
    if (hit.control != control) {
        return refused(path, hit.graphic ? "is covered by " + hit.graphic->object().path() : "cannot be hit");
    }
    if (!control->is_interactable()) return refused(path, "is not interactable");
    // The temporary Press matches no slot's address, so every held slot is compared. This test and
    // the guard test below repeat those in press_at, which would drop the press without giving a
    // reason.
    if (held_elsewhere(Press{}, control)) return refused(path, "is held down by a pointer");
    if (PressGuard::refuses_press(*o, world.time().real_time))
        return refused(path, "has only just appeared (a press guard holds presses back)");
    return {true, {}};
}

}  // namespace platform::ui
