// The shipped driving screen under two fingers at once: the accelerator stays held while a second
// finger turns the steering wheel, and letting go of one leaves the other's control as it was.
#include <gtest/gtest.h>

#include "gameplay_scene.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace content_test {
namespace {

TEST(TwoFingerDriving, TheAcceleratorStaysHeldWhileAnotherFingerTurnsTheWheel) {
    GameplayWorld scene;
    platform::test::TestWorld& tw = scene.tw;
    tw.runtime().add_system(tw.ui());
    progress::sceneManager1::levels = 1;
    ASSERT_TRUE(scene.load("parkingmood"));
    tw.step_seconds(0.5);
    ASSERT_TRUE(tw.press("/EngineCanvas/StartEngine"));
    tw.step_seconds(0.6);
    const auto* bus = tw.world().find_with_tag("bus")->get_component<platform::physics::VehicleController>();
    ASSERT_NE(bus, nullptr);

    platform::ui::UiDispatcher& ui = tw.ui();
    platform::Vec2 pedal, wheel;
    ASSERT_TRUE(ui.check_press(tw.world(), "/DrivingCanvas/Race", &pedal));
    ASSERT_TRUE(ui.check_press(tw.world(), "/DrivingCanvas/WheelSteering/SteeringWheel", &wheel));
    const platform::Vec2 turned{wheel.x + 60, wheel.y};
    ui.pointer_down(pedal, 1);
    ui.pointer_down(wheel, 2);
    ui.pointer_move(turned, 2);
    tw.step_seconds(0.5);
    EXPECT_GT(bus->input().throttle, 0.9f) << "the first finger's accelerator";
    EXPECT_GT(bus->input().steer, 0.2f) << "the second finger's wheel, turned right";

    ui.pointer_up(turned, 2);
    tw.step_seconds(0.3);
    EXPECT_GT(bus->input().throttle, 0.9f) << "still held after the wheel is let go";
    EXPECT_NEAR(bus->input().steer, 0, 0.01f) << "the wheel springs back";

    ui.pointer_up(pedal, 1);
    tw.step_seconds(0.5);
    EXPECT_NEAR(bus->input().throttle, 0, 0.01f);
    EXPECT_EQ(ui.pointers_down(), 0u);
}

}  // namespace
}  // namespace content_test
