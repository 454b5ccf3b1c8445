#pragma once
// disablerainsound: on the object that carries the rain sound; on its first frame it hides its
// object unless the chosen weather is exactly "rain" (also when no weather was chosen).
// RotateSkyBox: turns the sky one degree per second of game time: every frame the sky
// material's "_Rotation" is the game time in seconds (it slows with the time scale).
#include "platform/core/component.hpp"

namespace world {

class disablerainsound final : public platform::Component {
public:
    void start() override;
};

class RotateSkyBox final : public platform::Component {
public:
    void update() override;
};

}  // namespace world
