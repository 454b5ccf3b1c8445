// Coins and vehicle unlocks live only in the store: a coin counter shows the stored balance on
// its first frame, AddScore shows and stores the new one at once, and both the balance and an
// unlocked vehicle are there again after the game is closed and started on the same save file.
#include <gtest/gtest.h>

#include <filesystem>

#include "garage/item_manager.hpp"
#include "garage/player_scroller.hpp"
#include "garage_fixture.hpp"
#include "platform/store/sqlite_store.hpp"
#include "platform/ui/text.hpp"

namespace garage::test {
namespace {

constexpr const char* kCoinCounter = R"(, { "name": "Coins", "components": [ { "type": "ItemManager",
    "ScoreText": "/CoinText#Text" } ] }, { "name": "CoinText", "components": [ { "type": "Text" } ] })";

// One run of the game on the save file: the garage scene with a coin counter, loaded and started.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& save) : store_(platform::SqliteStore::open(save)) {
        register_game_types(tw_);
        tw_.world().services().store = store_.get();
        EXPECT_TRUE(tw_.load(garage_scene(GarageLayout{}.with_objects(kCoinCounter)), "busselection"));
        tw_.step();
    }
    ItemManager& coins() { return tw_.component<ItemManager>("/Coins"); }
    const std::string& coin_text() { return tw_.component<platform::ui::Text>("/CoinText").text; }
    PlayerScroller& garage() { return tw_.component<PlayerScroller>("/Garage"); }
    bool shown(const char* path) { return tw_.at(path).active_self(); }

private:
    std::unique_ptr<platform::SqliteStore> store_;
    TestWorld tw_;  // goes before the store it uses
};

class SavedProgressTest : public ::testing::Test {
protected:
    SavedProgressTest() { reset_game_statics(); }
    ~SavedProgressTest() override {
        reset_game_statics();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() /
        ("garage_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(SavedProgressTest, CoinsAndUnlockedVehiclesSurviveARestart) {
    const auto save = dir_ / "progress.db";
    {
        GameRun first(save);
        EXPECT_EQ(first.coins().TotalScore, 0);
        EXPECT_EQ(first.coin_text(), "0");
        first.coins().AddScore(150);
        EXPECT_EQ(first.coin_text(), "150");
        first.coins().AddScore(100);
        EXPECT_EQ(first.coin_text(), "250");
        first.garage().ChangePlayerCar_Next();
        first.garage().ChangePlayerCar_Next();
        first.garage().UnlockCar();  // vehicle 2
    }
    reset_game_statics();
    GameRun second(save);
    EXPECT_EQ(second.coins().TotalScore, 250);
    EXPECT_EQ(second.coin_text(), "250");
    second.garage().ChangePlayerCar_Next();
    EXPECT_TRUE(second.shown("/Lock")) << "vehicle 1 is still locked";
    second.garage().ChangePlayerCar_Next();
    EXPECT_TRUE(second.shown("/Cars/Car2"));
    EXPECT_FALSE(second.shown("/Lock")) << "vehicle 2 stays unlocked";
    EXPECT_TRUE(second.shown("/Next"));
}

}  // namespace
}  // namespace garage::test
