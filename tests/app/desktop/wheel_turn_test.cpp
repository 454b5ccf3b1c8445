// The bus's wheels as drawn turn with its speed: a camera riding with the bus looks at a front
// wheel (the built-in wheel model: dark tyre, light rim with dark holes) over a plain road, and
// two frames a fifteenth of a second apart differ in the wheel while the bus rolls at a steady
// speed, and do not once it stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/sdl_window.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "platform/physics/bus_scene.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/register_types.hpp"

namespace {

using namespace platform;
using namespace app::desktop;
using platform::physics::VehicleController;

constexpr int kW = 320, kH = 240;

// Four wheels where the controller's defaults put a city bus's; the front right one is drawn,
// and the camera rides 5 m to the right of it, looking at it.
constexpr const char* kVehicle = R"(, "top_speed_kmh": 20, "wheels": [
    { "position": [-1.05, -0.5, 4], "steer": true, "object": "/Bus/WheelFL" },
    { "position": [1.05, -0.5, 4], "steer": true, "object": "/Bus/WheelFR" },
    { "position": [-1.05, -0.5, -4], "drive": true, "handbrake": true },
    { "position": [1.05, -0.5, -4], "drive": true, "handbrake": true } ])";
constexpr const char* kChildren = R"([
    { "name": "WheelFL" },
    { "name": "WheelFR", "children": [ { "name": "Tyre", "position": [0.1, 0, 0], "components": [
        { "type": "MeshRenderer", "mesh": "wheel", "materials": ["Tyre", "Rim"] } ] } ] },
    { "name": "Eye", "tag": "MainCamera", "position": [6.2, -0.85, 4], "euler": [0, -90, 0], "components": [
        { "type": "Camera", "field_of_view": 20, "clear": "color", "background": "#607080" } ] } ])";

class WheelTurnTest : public platform::physics::test::PhysicsTest {
protected:
    void SetUp() override {
        window_ = SdlWindow::open({"wheel test", kW, kH, false, true, true});
        ASSERT_NE(window_, nullptr) << "no display or no OpenGL 3.3 core context";
        font_ = FontAtlas::load_default();
        ASSERT_TRUE(font_);
        renderer_ = std::make_unique<gl::GlRenderer>(*font_, "content");
        ASSERT_TRUE(renderer_->link());
        renderer_->use_offscreen(kW, kH);
        render::register_types(tw.registry());
        tw.render().materials.get("Tyre").color = {0.05f, 0.05f, 0.05f, 1};
        tw.render().materials.get("Rim").color = {0.9f, 0.9f, 0.9f, 1};
        load(platform::physics::test::bus_scene({.vehicle_fields = kVehicle, .children = kChildren}));
        tw.step_seconds(1);
    }
    void TearDown() override {
        tw.world().shutdown();
        renderer_.reset();
        window_.reset();
    }

    std::vector<std::uint8_t> picture() {
        DrawList scene;
        scene.build(tw.world(), static_cast<float>(kW) / kH);
        UiDrawList ui(*font_);
        renderer_->draw(scene, nullptr, ui, kW, kH);
        std::vector<std::uint8_t> rgba;
        renderer_->read_pixels(kW, kH, rgba);
        return rgba;
    }
    // Pixels that changed between two frames `frames` apart, with the bus given `input`.
    int changed_over(int frames, const physics::DrivingInput& input) {
        const auto before = picture();
        for (int i = 0; i < frames; ++i) {
            bus().set_input(input);
            tw.step();
        }
        const auto after = picture();
        int changed = 0;
        for (std::size_t i = 0; i + 3 < before.size(); i += 4) {
            const int d = std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) +
                          std::abs(before[i + 2] - after[i + 2]);
            changed += d > 60;
        }
        return changed;
    }
    VehicleController& bus() { return get<VehicleController>("/Bus"); }

    std::unique_ptr<SdlWindow> window_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<gl::GlRenderer> renderer_;
};

TEST_F(WheelTurnTest, TheWheelAsDrawnTurnsWhileTheBusRollsAndStandsStillWithIt) {
    // Up to the steady top speed, where the body no longer pitches.
    for (int i = 0; i < 60 * 20 && bus().speed_kmh() < 19.5f; ++i) {
        bus().set_input({.throttle = 1});
        tw.step();
    }
    ASSERT_GT(bus().speed_kmh(), 19.5f);
    for (int i = 0; i < 60 * 2; ++i) {
        bus().set_input({.throttle = 1});
        tw.step();
    }
    const auto frame = picture();
    int wheel_pixels = 0;
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4) wheel_pixels += frame[i] > 200 || frame[i] < 40;
    ASSERT_GT(wheel_pixels, kW * kH / 10) << "the wheel fills a good part of the picture";

    // About 20 degrees of turn in four frames at 20 km/h: the rim's holes move.
    const int rolling = changed_over(4, {.throttle = 1});
    EXPECT_GT(rolling, wheel_pixels / 20) << "the rim's holes move on between the frames";

    for (int i = 0; i < 60 * 4; ++i) {
        bus().set_input({.brake = 1});
        tw.step();
    }
    ASSERT_LT(std::abs(bus().speed_kmh()), 0.2f);
    const int standing = changed_over(4, {.brake = 1});
    EXPECT_LT(standing, rolling / 20) << "a standing bus's wheel stays as it is";
}

}  // namespace
