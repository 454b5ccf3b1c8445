// The shipped screens drawn by the GL renderer off screen at 1280 x 720, checked by their
// pixels: the driving screen's small map shows the bus's arrow, a finished level's button its
// tick, the end panels their icons. Each picture is also written beside the test binary for a
// person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/mini_map.hpp"
#include "app/desktop/png_file.hpp"
#include "app/desktop/ui_draw_list.hpp"
#include "gameplay_scene.hpp"
#include "offscreen_gl.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace {

using namespace app::desktop;

constexpr int kW = 1280, kH = 720;

struct Rgb {
    int r, g, b;
};

class ScreenPictures : public desktop_test::OffscreenGl<> {
protected:
    void SetUp() override { open("screen pictures", 640, 360, kW, kH); }

    // Draws the world as the window would and keeps the pixels (rows top first, as written).
    void picture(const char* name) {
        platform::World& world = game.tw.world();
        for (auto* canvas : canvases_) canvas->set_screen_size({kW, kH});
        DrawList scene;
        scene.build(world, static_cast<float>(kW) / kH);
        UiDrawList ui(*font_);
        ui.build(world, 0);
        renderer_->draw(scene, world.services().render, ui, kW, kH);
        renderer_->read_pixels(kW, kH, pixels_);
        write_png(std::string(name) + ".png", kW, kH, pixels_);
    }
    void fit_canvases() {
        canvases_.clear();
        game.tw.world().find_objects_of_type(canvases_);
    }
    // Pixels near `colour` in the box from (x0, y0) to (x1, y1), window pixels from the top left.
    int count(Rgb colour, int x0, int y0, int x1, int y1, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * kW + x) * 4];
                n += std::abs(p[0] - colour.r) < tolerance && std::abs(p[1] - colour.g) < tolerance &&
                     std::abs(p[2] - colour.b) < tolerance;
            }
        }
        return n;
    }

    content_test::GameplayWorld game;
    platform::ui::UiDispatcher ui_;
    std::vector<platform::ui::Canvas*> canvases_;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(ScreenPictures, TheSmallMapShowsTheBusArrowAndTheEndPanelsTheirIcons) {
    progress::sceneManager1::levels = 1;
    ASSERT_TRUE(game.load("parkingmood"));
    MiniMap map(game.tw.world());
    game.tw.step_seconds(1);
    ASSERT_TRUE(ui_.press(game.tw.world(), "/EngineCanvas/StartEngine"));
    game.tw.step_seconds(0.5);
    map.update(game.tw.world());
    game.tw.step();
    map.update(game.tw.world());
    ASSERT_TRUE(game.tw.at("/HudCanvas/MiniMap").active_self())
        << "the map is drawn once the level is set up";
    EXPECT_NE(game.tw.component<platform::ui::Image>("/HudCanvas/MiniMap").picture, nullptr);
    fit_canvases();
    picture("driving_screen");
    // The map lies 20..180 from the left and 310..470 from the top; the arrow is yellow.
    EXPECT_GT(count({255, 210, 63}, 20, 310, 180, 470), 15) << "the bus's arrow on the map";
    EXPECT_GT(count({70, 72, 78}, 20, 310, 180, 470, 20), 200) << "roads on the map";

    game.tw.at("/Canvas/LevelComplete").set_active(true);
    game.tw.step();
    picture("level_complete");
    EXPECT_GT(count({242, 165, 22}, 520, 200, 760, 320), 2000) << "the stars";
    EXPECT_GT(count({46, 158, 79}, 300, 130, 980, 200, 50), 10000) << "the frame's green header";
    game.tw.at("/Canvas/LevelComplete").set_active(false);
    game.tw.at("/Canvas/LevelFailed").set_active(true);
    game.tw.step();
    picture("level_failed");
    EXPECT_GT(count({200, 48, 44}, 560, 200, 720, 320), 2000) << "the red cross's disc";
}

TEST_F(ScreenPictures, AFinishedLevelsButtonShowsItsTick) {
    game.tw.store().set_string("level2", "unlocked");
    ASSERT_TRUE(game.load("selection_scene"));
    game.tw.step();
    game.tw.at("/Canvas/MoodPanel").set_active(false);
    game.tw.at("/Canvas/CityParkingMood").set_active(true);
    game.tw.step();
    fit_canvases();
    picture("level_select");
    // Level 1's button is centred 520 left of the middle and 170 above it; its tick sits in its
    // top left corner, level 2's corner has none.
    EXPECT_GT(count({46, 170, 79}, 70, 150, 100, 180, 45), 60) << "level 1's tick";
    EXPECT_LT(count({46, 170, 79}, 200, 150, 230, 180, 45), 5) << "level 2 not finished: no tick";
}

// The garage's coin videos (the ladder in the top left, the free-coins video under the counter)
// and the hub's sound switch with its tick.
TEST_F(ScreenPictures, TheGarageShowsItsCoinVideosAndTheHubItsSoundSwitch) {
    ASSERT_TRUE(game.load("busselection"));
    game.tw.step();
    fit_canvases();
    picture("garage_coin_videos");
    // The first rung (pressable, blue) and the two after it (not yet, greyed) at 60..150 from the left.
    EXPECT_GT(count({40, 120, 220}, 40, 100, 150, 160, 60), 300) << "the ladder's first rung";

    ASSERT_TRUE(game.load("selection_scene"));
    game.tw.step();
    game.tw.at("/Canvas/Settings").set_active(true);
    game.tw.step();
    fit_canvases();
    picture("hub_settings");
    EXPECT_GT(count({46, 170, 79}, 460, 330, 560, 390, 45), 60) << "the sound switch's tick";
}

}  // namespace
