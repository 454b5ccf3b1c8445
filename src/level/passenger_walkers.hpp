#pragma once
// Passenger figures and their paths. passangerwalk: a waiting passenger who starts walking to
// the bus once boarding begins and leaves the scene at the door (a trigger tagged "ride");
// dropwalk: an alighting passenger who walks off once alighting begins; PathPassenger: the
// nodes of a simple path for the node walkers.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace platform::anim {
class Animator;
}
namespace platform::paths {
class PathFollower;
}

namespace level {

using platform::Object;
using platform::Ref;

class passangerwalk final : public platform::Component {
public:
    void start() override;
    void update() override;
    void on_trigger_enter(const platform::Contact& contact) override;

    Ref<platform::anim::Animator> anim;

private:
    Ref<platform::paths::PathFollower> follower_;
    int pick_parameter_ = -1;
};

class dropwalk final : public platform::Component {
public:
    void start() override;
    void update() override;

private:
    Ref<platform::anim::Animator> anim_;
    Ref<platform::paths::PathFollower> follower_;
};

class PathPassenger final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("nodes", nodes);
    }
    // World position of node `id`; the path's own position when the node does not exist.
    platform::Vec3 GetNodepos(int id) const;

    std::vector<Ref<Object>> nodes;
};

}  // namespace level
