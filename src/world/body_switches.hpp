#pragma once
// Switches on the player's or a traffic vehicle's own object, on its first frame:
//   rigidkinamatic  its rigid body is no longer moved by physics (kinematic)
//   soundOff        its vehicle is switched off (drive and engine sound)
#include "platform/core/component.hpp"

namespace world {

class rigidkinamatic final : public platform::Component {
public:
    void start() override;
};

class soundOff final : public platform::Component {
public:
    void start() override;
};

}  // namespace world
