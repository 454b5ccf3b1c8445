#pragma once
// Traffic on the roads. TrafficController: a path car stops and honks when it touches the bus
// or another traffic car, and drives on 3 s after the contact ends; of two traffic cars that
// touch, the one in front drives on 3 s after the bump, so that they part again. avoidtrafic +
// playhorn + rotatetyre: a path car gives way while the player is in its way; its wheels spin
// while it drives and stand still while it stands.
// AgentTraffic: a walker that goes along a node path and back forever. PedestrianController:
// drives a pedestrian's walk animation from the traffic agent's speed and steering.
#include <cstdint>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace platform::anim {
class Animator;
}
namespace platform::paths {
class PathFollower;
}
namespace platform::physics {
class RigidBody;
}

namespace level {

using platform::Object;
using platform::Ref;

class PathPassenger;

class TrafficController final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("hornSound", hornSound);
        v.field("hornSoundPlayer", hornSoundPlayer);
    }

    void start() override;
    void on_collision_enter(const platform::Contact& contact) override;
    void on_collision_stay(const platform::Contact& contact) override;
    void on_collision_exit(const platform::Contact& contact) override;

    // The speed its path follower drives at now (m/s), 0 without one.
    float speed() const;

    std::string hornSound;  // clip played once when a contact starts, on hornSoundPlayer
    Ref<platform::audio::AudioSource> hornSoundPlayer;  // on the car, so the horn comes from it

private:
    platform::Sequence waittoStartVehicle();
    void set_speed(float speed);
    // Whether the contact keeps the car still while it lasts: the bus does, and another traffic
    // car in front of this one; one behind it does not (it stops for it instead).
    bool held_by(const platform::Contact& contact) const;

    Ref<platform::paths::PathFollower> follower_;
};

class playhorn final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("impact", impact);
        v.field("audio", audio);
        v.operation("playhorn1", &playhorn::playhorn1);
    }
    void playhorn1();
    std::string impact;  // clip played at volume 0.7 on `audio`, heard from its place
    Ref<platform::audio::AudioSource> audio;
};

class avoidtrafic final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("car", car);
        v.field("walk", walk);
    }

    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;
    void on_trigger_exit(const platform::Contact& contact) override;

    // Whether the car drives now: not giving way, nor stopped by a contact or at its path's end.
    bool driving() const;

    Ref<Object> horn;  // the object named "horn", found when the player arrives
    Ref<Object> car;   // carries the car's path follower
    bool walk = false;

private:
    void set_paused(bool paused);

    Ref<platform::paths::PathFollower> follower_;
};

// On each wheel of a traffic car; `mycar` is the object carrying the car's avoidtrafic.
class rotatetyre final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("mycar", mycar);
    }
    void start() override;
    void update() override;
    Ref<Object> mycar;

private:
    Ref<avoidtrafic> car_;
};

class AgentTraffic final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("path", path);
        v.field("ReachDistance", ReachDistance);
        v.field("speed", speed);
        v.field("rot", rot);
        v.field("CurrNodeID", CurrNodeID);
        v.field("nega", nega);
        v.field("once", once);
        v.operation("ChangeDestNode", &AgentTraffic::ChangeDestNode);
        v.operation("ChangeDestNegNode", &AgentTraffic::ChangeDestNegNode);
    }

    void update() override;
    void ChangeDestNode() { ++CurrNodeID; }
    void ChangeDestNegNode() { --CurrNodeID; }

    Ref<PathPassenger> path;
    float ReachDistance = 1;  // compared with the squared distance to the node
    float speed = 5;
    float rot = 10;
    std::int32_t CurrNodeID = 0;
    bool nega = false;
    bool once = false;
};

class PedestrianController final : public platform::Component {
public:
    void start() override;
    void update() override;
    // Traffic-system callbacks.
    void UpdateSpeed(float& carSpeed) const;
    void OnAIUpdate(float steering, float brake, float throttle, bool isUpSideDown);

    Ref<platform::anim::Animator> animator;
    float speed = 0;
    float direction = 0;
    Ref<platform::physics::RigidBody> body;

private:
    // The walk-animation driver: the animator's "speed" and "direction" parameters.
    int speed_parameter_ = -1;
    int direction_parameter_ = -1;
};

}  // namespace level
