// The physics scenes the browser build is held to (physics_scenes.cpp) hold on the desktop's Bullet.
#include <gtest/gtest.h>

#include "physics_scenes.hpp"

namespace platform::physics::parity {
namespace {

TEST(PhysicsParity, EveryScene) {
    for (const SceneResult& r : run_scenes()) {
        SCOPED_TRACE(r.name);
        for (const std::string& f : r.failures) ADD_FAILURE() << f;
    }
}

}  // namespace
}  // namespace platform::physics::parity
