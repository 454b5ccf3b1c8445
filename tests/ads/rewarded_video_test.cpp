// Rewarded videos: from either network with the Cash and Car rewards, exactly once per watched
// video and never for a skipped or failed one, whatever the events do; the video ladder.
#include <gtest/gtest.h>

#include "ads/dozen_video_manager.hpp"
#include "ads/rewarded_button.hpp"
#include "ads_fixture.hpp"
#include "garage/player_scroller.hpp"
#include "support/log_capture.hpp"

namespace ads::test {
namespace {

using platform::test::LogCapture;

// Scene objects shared by the tests that check coins. It is an array so that a test can copy it
// and append its own objects, as the ladder test does. ScoreText points by path at the Text
// component of the same Coins object.
const json kCoinCounter = json::array(
    {{{"name", "Coins"},
      {"components", {{{"type", "Text"}}, {{"type", "ItemManager"}, {"ScoreText", "/Coins#Text"}}}}},
     {{"name", "Garage"}, {"components", {{{"type", "PlayerScroller"}}}}}});

// One row of the reward table. The chance is only ever 1 or 0 in the rows, which makes the
// simulated ending certain; coins is the amount added to the stored balance, not the balance
// itself.
struct RewardCase {
    const char* name;
    bool primary;  // the primary network has a rewarded ad
    Reward_OnRewardedVideo kind;
    double watch;  // chance the player watches to the end
    int coins;
    bool unlocked;
};

class RewardTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

// Shows one video through the manager, lets simulated time run past its end, then repeats the
// completion event by hand. The balance is checked after both, so a reward paid twice fails as
// surely as one not paid.
TEST_P(RewardTest, TheRewardOfAWatchedVideoOnly) {
    const RewardCase& c = GetParam();
    // Both networks get the same chance, so the row's ending holds whichever of them shows the
    // video.
    simulation.primary.watch_to_end = simulation.secondary.watch_to_end = c.watch;
    json cfg = default_config();
    cfg["usingPrinetRewarded"] = c.primary;
    // A balance other than zero shows that the reward is added to what is there: a watched Cash
    // video gives 40 + 150 = 190, and a skipped one leaves 40.
    tw.store().set_int("Coins", 40);
    start(startup_scene(cfg, kCoinCounter));
    ASSERT_TRUE(config().vidnetRewardedVideoLoaded);
    // Capturing starts after the scene is up, so only messages from the video onwards are counted.
    // The unlock is observed through its log line, and an exact count also catches a second
    // unlock.
    LogCapture log(platform::log::Level::info);
    RewardedVideoManager::Instance->ShowAd(c.kind);
    ASSERT_TRUE(screen().showing());
    EXPECT_EQ(screen().full_screen()->network, c.primary ? "primary" : "secondary");
    tw.step_seconds(2);
    EXPECT_EQ(tw.store().get_int("Coins"), 40 + c.coins);
    EXPECT_EQ(log.count_containing("reward: the vehicle on show is unlocked"), c.unlocked ? 1u : 0u);
    EXPECT_FALSE(RewardedVideoManager::Instance->isRewarded) << "nothing stays pending";
    // Whatever the network says next about that video grants nothing.
    RewardedVideoManager::Instance->OnVidnetAdsShowComplete("vidnet-rewarded",
                                                            svc::VidnetShowCompletionState::COMPLETED);
    tw.step_seconds(2);
    EXPECT_EQ(tw.store().get_int("Coins"), 40 + c.coins);
}

// Cash pays 150 on either network and Car unlocks without paying. The Dozen row is watched to the
// end yet adds no coins, since this scene has no ladder to pay a rung.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardTest,
    ::testing::Values(RewardCase{"PrimaryCash", true, Reward_OnRewardedVideo::Cash, 1, 150, false},
                      RewardCase{"SecondaryCash", false, Reward_OnRewardedVideo::Cash, 1, 150, false},
                      RewardCase{"PrimaryCar", true, Reward_OnRewardedVideo::Car, 1, 0, true},
                      RewardCase{"SecondaryCar", false, Reward_OnRewardedVideo::Car, 1, 0, true},
                      RewardCase{"PrimarySkipped", true, Reward_OnRewardedVideo::Cash, 0, 0, false},
                      RewardCase{"SecondarySkipped", false, Reward_OnRewardedVideo::Car, 0, 0, false},
                      RewardCase{"DozenGrantsNothing", true, Reward_OnRewardedVideo::Dozen, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each grant carries the ticket of the video it belongs to. A ticket pays once, and an old one
// neither pays again nor uses up the reward of a newer video.
TEST_F(AdsFixture, RepeatedAndLateRewardEventsGrantNothing) {
    tw.store().set_int("Coins", 0);
    start(startup_scene(default_config(), kCoinCounter));
    auto& manager = *RewardedVideoManager::Instance;
    manager.ShowAd(Reward_OnRewardedVideo::Cash);
    // The ticket has to be read after ShowAd and before the grant, while this video is the pending
    // one.
    const auto first = manager.pending_ticket();
    manager.grant(first);
    manager.grant(first);  // the same event twice
    EXPECT_EQ(tw.store().get_int("Coins"), 150);
    tw.step_seconds(2);  // the video itself ends and earns: already granted
    EXPECT_EQ(tw.store().get_int("Coins"), 150);

    manager.ShowAd(Reward_OnRewardedVideo::Cash);
    manager.grant(first);  // a late event of the earlier video
    // The old ticket must leave the second video pending; were the flag cleared here, its real
    // ending would pay nothing and the total would stay at 150 instead of reaching 300.
    EXPECT_TRUE(manager.isRewarded);
    EXPECT_EQ(tw.store().get_int("Coins"), 150);
    tw.step_seconds(2);
    EXPECT_EQ(tw.store().get_int("Coins"), 300);
}

TEST_F(AdsFixture, AVideoThatCannotBeShownGrantsNothingAndLeavesNothingPending) {
    json cfg = default_config();
    cfg["usingPrinetRewarded"] = false;
    // With the primary network switched off above and no fill on the secondary, ShowAd has no
    // video to show.
    simulation.secondary.fill_rate = 0;
    tw.store().set_int("Coins", 0);
    start(startup_scene(cfg, kCoinCounter));
    RewardedVideoManager::Instance->ShowAd(Reward_OnRewardedVideo::Cash);
    tw.step_seconds(1);
    EXPECT_FALSE(screen().showing());
    EXPECT_FALSE(RewardedVideoManager::Instance->isRewarded);
    // Asking for the reward directly pays nothing either, because the failed ShowAd left none
    // pending.
    RewardedVideoManager::Instance->GrantReward();
    EXPECT_EQ(tw.store().get_int("Coins"), 0);
}

// The number in the scene selects the kind: reward 1 arrives at the manager as Car, and the click
// alone is enough to start the video.
TEST_F(AdsFixture, ARewardedButtonStartsAVideoOfItsKind) {
    json button =
        json::array({{{"name", "Watch"},
                      {"components", {{{"type", "Button"}}, {{"type", "RewardedButton"}, {"reward", 1}}}}}});
    start(startup_scene(default_config(), button));
    tw.component<platform::ui::Button>("/Watch").click();
    EXPECT_EQ(RewardedVideoManager::Instance->currentReward, Reward_OnRewardedVideo::Car);
    EXPECT_TRUE(screen().showing());
}

TEST_F(AdsFixture, TheLadderOpensOnlyTheNextButtonAndStartsAgain) {
    // The stored count is also the index of the open button. With 3 buttons, 0 becomes 1 and opens
    // the second; 2 is the last rung, so it wraps to 0 and opens the first. A stored 5 is already
    // past the end: it becomes 6 without wrapping, and no button opens.
    struct Case {
        int stored, buttons, after_reward;
        std::vector<bool> pressable;  // after the reward
    } cases[] = {
        {2, 3, 0, {true, false, false}}, {0, 3, 1, {false, true, false}}, {5, 3, 6, {false, false, false}}};
    for (const Case& c : cases) {
        // Stored before the load, so the ladder comes up with this progress.
        tw.store().set_int("WatchedVideos", c.stored);
        json buttons = json::array(), refs = json::array();
        for (int i = 0; i < c.buttons; ++i) {
            std::string name = "B";
            name +=
                std::to_string(i);  // (not "B" + ...: GCC 12 at -O3 warns of an overlap that is not there)
            buttons.push_back({{"name", name}, {"components", {{{"type", "Button"}}}}});
            refs.push_back("/Ladder/" + name + "#Button");
        }
        const json scene = {
            {"format", 1},
            {"objects",
             {{{"name", "Ladder"},
               {"components", {{{"type", "DozenVideoManager"}, {"rewardedVideoButtons", refs}}}},
               {"children", buttons}}}}};
        ASSERT_TRUE(tw.load(scene.dump(), "ladder"));
        // The reward is called directly, without a video, to test the counting apart from the ads.
        DozenVideoManager::Instance->DozenReward();
        EXPECT_EQ(tw.store().get_int("WatchedVideos"), c.after_reward) << c.stored;
        for (int i = 0; i < c.buttons; ++i)
            EXPECT_EQ(tw.component<platform::ui::Button>("/Ladder/B" + std::to_string(i)).interactable(),
                      c.pressable[i])
                << c.stored << " button " << i;
    }
}

// A video started from the ladder pays its rung's coins and moves the ladder on when it is
// watched to the end; a skipped one does neither, and the next rung stays the same.
struct LadderCase {
    const char* name;
    double watch;  // chance the player watches to the end
    // Values expected in the store after the video: the balance, which starts at 0, and the
    // ladder's count, which starts at 1.
    int coins, watched;
};

class LadderVideoTest : public AdsFixture, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderVideoTest, PaysItsRungAndMovesTheLadderOnOnlyWhenWatched) {
    const LadderCase& c = GetParam();
    simulation.primary.watch_to_end = simulation.secondary.watch_to_end = c.watch;
    tw.store().set_int("Coins", 0);
    // Starting on the middle rung tells the rungs apart: index 1 of 50, 100, 250 pays 100, and the
    // count moves to 2.
    tw.store().set_int("WatchedVideos", 1);
    json rungs = json::array(), refs = json::array();
    for (int i = 0; i < 3; ++i) {
        std::string name = "B";
        name += std::to_string(i);
        rungs.push_back({{"name", name}, {"components", {{{"type", "Button"}}}}});
        refs.push_back("/Ladder/" + name + "#Button");
    }
    json objects = kCoinCounter;
    objects.push_back(
        {{"name", "Ladder"},
         {"components",
          {{{"type", "DozenVideoManager"}, {"rewardList", {50, 100, 250}}, {"rewardedVideoButtons", refs}}}},
         {"children", rungs}});
    start(startup_scene(default_config(), objects));
    // The video is started through the ladder, not through the rewarded manager, which is what
    // ties its ending to a rung.
    DozenVideoManager::Instance->ShowRewardedVideoAd();
    ASSERT_TRUE(screen().showing());
    tw.step_seconds(2);
    EXPECT_EQ(tw.store().get_int("Coins"), c.coins);
    EXPECT_EQ(tw.store().get_int("WatchedVideos"), c.watched);
    EXPECT_EQ(tw.component<platform::ui::Button>("/Ladder/B2").interactable(), c.watched == 2);
    // A video asked for elsewhere afterwards does not move the ladder.
    RewardedVideoManager::Instance->ShowAd(Reward_OnRewardedVideo::Dozen);
    // In the watched case this second video also runs to its end, so an unchanged count shows that
    // the kind alone does not advance the ladder.
    tw.step_seconds(2);
    EXPECT_EQ(tw.store().get_int("WatchedVideos"), c.watched);
}

INSTANTIATE_TEST_SUITE_P(Ends, LadderVideoTest,
                         ::testing::Values(LadderCase{"Watched", 1, 100, 2}, LadderCase{"Skipped", 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads::test
