// The desktop driver's camera keys: C presses the driving camera's view switch and V the orbit
// switch, only while the level shows them; with them hidden (a cut-scene) the camera is left
// as it is.
#include "app/desktop/vehicle_driver.hpp"

#include <gtest/gtest.h>

#include "platform/physics/follow_camera.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "support/test_world.hpp"

namespace {

using app::desktop::Key;
using app::desktop::VehicleDriver;

constexpr const char* kLevel = R"({ "format": 1, "objects": [
    { "name": "Bus", "components": [ { "type": "VehicleController" } ] },
    { "name": "MainCamera", "components": [ { "type": "FollowCamera", "target": "/Bus" } ] },
    { "name": "camchange", "children": [
        { "name": "CameraView", "components": [ { "type": "Button", "on_click": [
            { "target": "/MainCamera#FollowCamera", "operation": "NextView" } ] } ] } ] } ] })";

TEST(VehicleDriver, TheCameraKeyPressesTheViewSwitchOnlyWhileItIsOnShow) {
    platform::test::TestWorld tw;
    platform::physics::register_types(tw.registry());
    platform::ui::register_types(tw.registry());
    ASSERT_TRUE(tw.load(kLevel));
    VehicleDriver driver(tw.world());
    const auto& camera = tw.component<platform::physics::FollowCamera>("/MainCamera");
    const auto press = [&](Key key) {
        driver.frame(1.0f / 60, {});
        driver.key(key, true);
        driver.key(key, false);
        tw.step();
    };
    press(Key::c);
    EXPECT_EQ(camera.current_view().name, "high");
    tw.at("/camchange").set_active(false);  // as the boarding cut-scene hides the switches
    press(Key::c);
    press(Key::c);
    EXPECT_EQ(camera.current_view().name, "high") << "the driving camera is left as the player set it";
    tw.at("/camchange").set_active(true);
    for (const char* view : {"top", "seat", "chase"}) {
        press(Key::c);
        EXPECT_EQ(camera.current_view().name, view);
    }
}

}  // namespace
