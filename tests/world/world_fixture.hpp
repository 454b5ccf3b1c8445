#pragma once
// A test world with the types of the in-level scripts registered and their statics reset.
#include <gtest/gtest.h>

#include <string>

#include "game_statics.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/audio/register_types.hpp"
#include "platform/render/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "support/test_world.hpp"
#include "world/register_types.hpp"

namespace world::test {

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        reset();
        platform::ui::register_types(tw.registry());
        platform::render::register_types(tw.registry());
        platform::anim::register_types(tw.registry());
        platform::audio::register_types(tw.registry());
        register_types(tw.registry());
    }
    ~WorldFixture() override { reset(); }
    static void reset() { game::reset_statics(); }
    // Loads a scene of the objects given as JSON text (the part inside "objects": [...]).
    void load(const std::string& objects) {
        ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [ )" + objects + " ] }"));
    }
    bool active(const char* path) { return tw.at(path).active_self(); }
    void press(platform::KeyCode key, bool down) { tw.input().set_key(key, down); }

    platform::test::TestWorld tw;
};

}  // namespace world::test
