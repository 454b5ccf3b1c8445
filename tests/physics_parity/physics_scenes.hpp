#pragma once
// Small physics scenes run through the engine's physics (World, PhysicsWorld, colliders, rigid
// bodies, the vehicle) with what each must show, in one table. The desktop's unit tests and the
// browser build's test under node run the same table, so that both Bullets are held to it.
#include <string>
#include <vector>

namespace platform::physics::parity {

struct SceneResult {
    const char* name;
    std::vector<std::string> failures;  // empty when the scene showed what it must
};

std::vector<SceneResult> run_scenes();

}  // namespace platform::physics::parity
