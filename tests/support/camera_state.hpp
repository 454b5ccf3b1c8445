#pragma once
// CameraState: what the player set on a driving camera (its view, target and view table) and
// whether it is the one on show, for checking that a cut-scene hands the camera back as it was.
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/follow_camera.hpp"
#include "support/test_world.hpp"

namespace platform::test {

struct CameraState {
    int view;
    const Object* target;
    std::vector<physics::FollowView> views;
    bool shown, following;
    const Object* parent;
    bool operator==(const CameraState&) const = default;
};

// The state of the FollowCamera on the object at `path`.
inline CameraState camera_state(TestWorld& tw, std::string_view path) {
    const auto& follow = tw.component<physics::FollowCamera>(path);
    const Object& o = tw.at(path);
    return {follow.view(), follow.target(), follow.views, o.active_self(), follow.enabled(), o.parent()};
}

}  // namespace platform::test
