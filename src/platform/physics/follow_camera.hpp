#pragma once
// FollowCamera: the vehicle's driving camera. It moves its object after a target (the vehicle)
// in one of several views (follow_view.hpp) and steps through them with next_view, the camera
// switch: chase, high rear, top-down and driver's seat.
//
// In the following views the camera keeps a heading of its own that catches up with the
// target's heading at the view's rate, so in a turn it swings out and the vehicle's angle to the
// road shows; it stands `distance` behind along that heading and `height` up, both growing with
// the target's speed, and its position closes on that place at the view's damping rate (each
// frame closes 1 - e^(-rate * dt) of the gap, the same at any frame rate; 0 jumps at once). It
// never ends inside a static collider or under the ground: a sphere swept from the look point to
// the wanted place stops at the first building, wall or terrain in the way and the camera comes
// in front of it at once (and eases back out once the way is clear), and a sphere dropped from
// above keeps it over the ground beneath. Moving things (the vehicle itself, traffic) are not in
// the way. The seat view rides rigidly at the target's child "DriverSeat" (its origin, or
// kSeatOffset in the target's frame without one), looking along the target's forward.
//
// Runs in late_update, after the target has moved for the frame; allocates nothing there. When
// re-enabled or shown again it goes on from where its object is, so a cut-scene that moved it
// hands back smoothly; a target that jumped far (a level start) is snapped to.
//   { "type": "FollowCamera", "target": "/Bus", "view": 0 }
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/follow_view.hpp"

namespace platform::physics {

class FollowCamera : public Component {
public:
    static constexpr float kTopSpeed = 25;       // m/s; the views grow no further beyond it
    static constexpr float kSpeedSmoothing = 2;  // rate at which the speed the views see follows the real one
    static constexpr float kRadius = 0.35f;      // of the sphere kept clear around the camera
    static constexpr float kGroundClearance = 0.4f;  // of that sphere's bottom above the ground
    static constexpr float kReleaseRate = 2.5f;      // easing back out once a wall no longer blocks
    static constexpr float kSnapDistance = 60;       // farther than this from its place, it jumps there
    static constexpr Vec3 kSeatOffset{-0.6f, 2.2f, 3};

    template <class V>
    void describe(V& v) {
        v.field("target", target_);
        v.field("view", view_);
        v.field("views", views);
        v.operation("NextView", &FollowCamera::next_view);
    }

    void on_enable() override { synced_ = false; }
    void late_update() override;

    Object* target() const { return target_.get(); }
    // Follows `target` from now on, moving there with the usual damping (nullptr: stay put).
    void set_target(Object* target);
    // The camera switch: the next view, after the last the first.
    void next_view();
    void set_view(int index);
    int view() const { return view_; }
    const FollowView& current_view() const;
    // Jumps to the present view's place for the target at once.
    void snap();

    // Where the present view wants the camera for the target's placement, the camera's heading
    // and the speed seen now, before walls and ground are taken into account.
    Vec3 wanted_position() const;
    Vec3 look_point() const;

    std::vector<FollowView> views = driving_views();

private:
    void sync();
    void follow(float dt);
    void ride_seat();
    // How far along `way` (of `length`) from the look point the camera is clear of static colliders.
    float clear_reach(const Vec3& look, const Vec3& way, float length) const;
    // The height the camera's centre may come down to over `at`, searching down from `from_height`.
    float ground_under(const Vec3& at, float from_height) const;
    // Puts the camera at `position` looking at `look`, in front of walls and above the ground.
    void place(const Vec3& position, const Vec3& look, float dt);

    Ref<Object> target_;
    Ref<Object> seat_;  // the target's "DriverSeat"
    int view_ = 0;
    bool synced_ = false;
    Vec3 free_position_{};  // the damped place, before walls pull it in
    Vec3 last_target_{};
    Vec3 heading_{0, 0, 1};
    float speed_ = 0;
    float reach_ = 0;  // metres from the look point the camera may stand (eases back after a wall)
};

}  // namespace platform::physics
