// The shipped garage and lobby as a player meets them: six buses of different lengths and
// paints on the stage, every garage button pressable where the scene puts it, a flag and a
// swatch dressing the bus on show, the career button taking that bus and its colour on, and
// the multiplayer lobby's roulette settling on one portrait.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gameplay_scene.hpp"
#include "garage/body_paint.hpp"
#include "garage/player_scroller.hpp"
#include "level/managelevel.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/image.hpp"

namespace content_test {
namespace {

class GarageContentTest : public ::testing::Test {
protected:
    void open(const char* scene) {
        ASSERT_TRUE(game.load(scene));
        game.tw.step();
    }
    void press(const std::string& path) {
        const auto result = game.tw.press(path);
        ASSERT_TRUE(result) << path << ": " << result.reason;
    }
    std::string material(const std::string& path) {
        return game.tw.component<platform::render::MeshRenderer>(path).drawn_materials()[0]->name;
    }
    bool shown(const std::string& path) { return game.tw.at(path).active_in_hierarchy(); }

    GameplayWorld game;
};

TEST_F(GarageContentTest, SixBusesOfDifferentShapesAndPaints) {
    open("busselection");
    auto& garage = game.tw.component<garage::PlayerScroller>("/Garage");
    ASSERT_EQ(garage.playerCars.size(), 6u);
    garage.Player_Ativator();
    std::set<float> lengths, heights;
    std::set<std::uint32_t> paints;
    for (const auto& bus : garage.playerCars) {
        const auto& body = game.tw.component<platform::render::MeshRenderer>(bus->path() + "/MainBody");
        const platform::Vec3 size = body.world_bounds().size();
        lengths.insert(size.z);
        heights.insert(size.y);
        const platform::Color32 c = garage::capture_color(garage::find_body_paint(*bus)->color);
        paints.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
    EXPECT_EQ(lengths.size(), 6u);
    EXPECT_GE(heights.size(), 3u);
    EXPECT_EQ(paints.size(), 6u);
}

TEST_F(GarageContentTest, APlayerPaintsDressesAndTakesTheBusOnShow) {
    game.tw.add_scene("selection_scene", R"({ "format": 1, "objects": [] })");
    open("busselection");
    press("/Canvas/MainMenu/Next");  // the second bus, locked on a fresh store
    EXPECT_TRUE(shown("/Canvas/MainMenu/LockImage"));
    EXPECT_TRUE(shown("/Canvas/MainMenu/Tags/Tag2"));
    EXPECT_FALSE(game.tw.check_press("/Canvas/MainMenu/NextPanel/Paint"));
    press("/Canvas/MainMenu/Tags/Tag2/Unlock");  // no video manager here: nothing happens
    EXPECT_TRUE(shown("/Canvas/MainMenu/LockImage"));
    press("/Canvas/MainMenu/Prev");

    press("/Canvas/MainMenu/NextPanel/Paint");
    press("/Canvas/Customisation/FlagTab");
    EXPECT_TRUE(shown("/Camra3"));
    EXPECT_FALSE(shown("/Camra1"));
    for (int n = 1; n <= 10; ++n) press(fmt::format("/Canvas/Customisation/Flags/Flag{}", n));
    press("/Canvas/Customisation/Flags/Flag3");
    EXPECT_EQ(material("/Stage/Bus1/Livery"), "China");
    EXPECT_EQ(material("/Stage/Bus1/BackFlag"), "FrontFlagChina");
    press("/Canvas/Customisation/StickerTab");
    press("/Canvas/Customisation/Stickers/Sticker6");
    press("/Canvas/Customisation/RimTab");
    press("/Canvas/Customisation/ColourTab");
    for (const char* swatch :
         {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "White", "Black", "Teal"})
        press(std::string("/Canvas/Customisation/Colours/") + swatch);
    const platform::Color teal =
        game.tw.component<platform::ui::Image>("/Canvas/Customisation/Colours/Teal").color;
    EXPECT_EQ(garage::find_body_paint(game.tw.at("/Stage/Bus1"))->color, teal);
    press("/Canvas/Customisation/Done");
    EXPECT_TRUE(shown("/Canvas/MainMenu"));
    EXPECT_TRUE(shown("/Camra1"));

    level::managelevel::free = true;
    press("/Canvas/MainMenu/NextPanel/Career");
    EXPECT_EQ(game.tw.store().get_int("Color"), 1);
    EXPECT_EQ(garage::PlayerScroller::CarColor, garage::capture_color(teal));
    EXPECT_FALSE(level::managelevel::free);
    game.tw.step();
    EXPECT_EQ(game.tw.world().active_scene_name(), "selection_scene");
}

TEST_F(GarageContentTest, LobbyRouletteSettlesOnOnePortrait) {
    open("selection_scene");
    game.tw.at("/Canvas/MoodPanel").set_active(false);
    game.tw.at("/Canvas/MultiPlayerSelect").set_active(true);
    game.tw.step_seconds(5);  // past the longest draw and the hand-over it interrupts
    std::vector<float> fills;
    for (int k = 1; k <= 7; ++k) {
        fills.push_back(game.tw
                            .component<platform::ui::Image>(
                                fmt::format("/Canvas/MultiPlayerSelect/Opponents/Portrait{}", k))
                            .fill_amount);
    }
    // Which portrait is drawn depends on the random draw; exactly one ends full.
    EXPECT_EQ(std::count(fills.begin(), fills.end(), 1.0f), 1);
    press("/Canvas/MultiPlayerSelect/FindOpponents");
}

}  // namespace
}  // namespace content_test
