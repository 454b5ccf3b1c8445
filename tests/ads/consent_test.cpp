// The consent gate: first start, consent remembered, an unknown stored value, the input
// dispatcher object, and withdrawal back to the start-up scene without doubled managers.
#include <gtest/gtest.h>

#include "ads/gdpr_compliance.hpp"
#include "ads/performance_manager.hpp"
#include "ads_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"

namespace ads::test {
namespace {

// Only the main panel is active when the scene loads, so whatever else the tests find showing was
// switched on by the gate. The button reference ends in #Button because the gate wants the
// component and not its object.
json consent_scene(bool with_event_system = false) {
    json objects = {
        {{"name", "Gate"},
         {"components",
          {{{"type", "GDPRCompliance"},
            {"gdprPanel", "/Consent"},
            {"loadingPanel", "/Loading"},
            {"mainPanel", "/Main"},
            {"consentOkay", "/Consent/Ok#Button"}}}}},
        {{"name", "Consent"},
         {"active", false},
         {"children", {{{"name", "Ok"}, {"components", {{{"type", "Button"}}}}}}}},
        {{"name", "Loading"}, {"active", false}},
        {{"name", "Main"}},
    };
    // The object is called Input, so counting roots named EventSystem finds only one that was made
    // at run time.
    if (with_event_system)
        objects.push_back({{"name", "Input"}, {"components", {{{"type", "EventSystem"}}}}});
    return {{"format", 1}, {"objects", objects}};
}

class ConsentTest : public AdsFixture {
protected:
    // The panels are read after one step, which gives the gate's start code its turn.
    void open_gate(bool with_event_system = false) {
        ASSERT_TRUE(tw.load(consent_scene(with_event_system).dump(), "menu"));
        tw.step();
    }
    // The names come out in a fixed order, parted by spaces, with p + 1 dropping the leading
    // slash. A result of "Main" therefore also proves that the other two panels are hidden, since
    // two open panels would read "Consent Main".
    std::string panels() {
        std::string shown;
        for (const char* p : {"/Consent", "/Loading", "/Main"}) {
            if (tw.at(p).active_self()) shown += std::string(shown.empty() ? "" : " ") + (p + 1);
        }
        return shown;
    }
    int count_of(const char* name) {
        int n = 0;
        // Objects already marked for destruction can still be among the roots and are left out.
        // The condition adds 1 or 0 for each root.
        for (const auto* root : tw.world().roots()) n += root->name() == name && !root->destroying();
        return n;
    }
};

TEST_F(ConsentTest, FirstStartAsksThenWaitsSevenRealSecondsAfterAccepting) {
    open_gate();
    EXPECT_EQ(panels(), "Consent");
    EXPECT_EQ(tw.store().get_int("Music"), 1);
    EXPECT_EQ(tw.store().get_int("Sound"), 1);
    // The expected value of Control is 0, which alone might not be told from a missing key, so the
    // key itself is checked as well.
    EXPECT_TRUE(tw.store().has_key("Control"));
    EXPECT_EQ(tw.store().get_int("Control"), 0);
    tw.world().time().time_scale = 0;  // the wait is in real time
    tw.component<platform::ui::Button>("/Consent/Ok").click();
    EXPECT_EQ(tw.store().get_int("Privacy"), 1);
    EXPECT_EQ(panels(), "Loading");
    EXPECT_TRUE(tw.app().keep_screen_on());
    // 6.9 s is just short of the seven and the next 0.2 s brings the total to 7.1, so the two
    // checks close in on the moment from both sides.
    tw.step_seconds(6.9);
    EXPECT_EQ(panels(), "Loading");
    tw.step_seconds(0.2);
    EXPECT_EQ(panels(), "Main");
}

TEST_F(ConsentTest, GivenConsentIsRememberedAndAnUnknownValueLeavesThePanels) {
    tw.store().set_int("Privacy", 1);
    open_gate();
    EXPECT_EQ(panels(), "Loading");
    tw.step_seconds(7.1);
    EXPECT_EQ(panels(), "Main");
    // The sound and control defaults are written on the asking path only, so a start with
    // remembered consent leaves the store without them.
    EXPECT_FALSE(tw.store().has_key("Music"));

    tw.store().set_int("Privacy", 2);
    open_gate();
    tw.step_seconds(8);
    // The value 2 is neither the 0 of withdrawn consent nor the 1 of given consent, so the panels
    // stay as the scene file sets them.
    EXPECT_EQ(panels(), "Main");
}

TEST_F(ConsentTest, AnEventSystemObjectIsMadeOnlyWhenTheSceneHasNone) {
    open_gate();
    EXPECT_EQ(count_of("EventSystem"), 1);
    EXPECT_TRUE(tw.at("/EventSystem").get_component<platform::ui::StandaloneInputModule>());
    // Loading the gate again replaces the previous scene, and the dispatcher made for it must be
    // gone too for the count to reach 0.
    open_gate(true);
    EXPECT_EQ(count_of("EventSystem"), 0);
}

TEST_F(ConsentTest, WithdrawingRestartsAtTheFirstSceneWithTheSameManagers) {
    start();
    tw.add_scene("menu", consent_scene().dump());
    tw.store().set_int("Privacy", 1);
    tw.world().load_scene("menu");
    // The wait covers the scene change as well as the seven seconds on the loading panel.
    tw.step_seconds(7.5);
    ASSERT_EQ(panels(), "Main");
    // These addresses are kept for comparison only. The start-up scene brings its own copies of
    // the managers when it loads again, and the checks further down prove that the first ones
    // survived.
    const auto* records = AdsDataManager::Instance.get();
    const auto* starter = AdsStarter::Instance.get();
    const auto* videos = RewardedVideoManager::Instance.get();
    const auto* memory = PerformanceManager::Instance.get();
    GDPRCompliance::Instance->ConsentWithDrawn();
    tw.step(2);
    EXPECT_EQ(tw.world().active_scene_name(), "startup");
    EXPECT_EQ(tw.store().get_int("Privacy"), 0);
    // Two more steps give the doubled managers time to be removed before they are counted.
    tw.step(2);
    for (const char* manager : {"AdsDataManager", "AdsStarter", "AdsController", "PerformanceManager",
                                "RewardedVideoManager", "OfflineAdDealer"})
        EXPECT_EQ(count_of(manager), 1) << manager;
    EXPECT_EQ(AdsDataManager::Instance.get(), records);
    EXPECT_EQ(AdsStarter::Instance.get(), starter);
    EXPECT_EQ(RewardedVideoManager::Instance.get(), videos);
    EXPECT_EQ(PerformanceManager::Instance.get(), memory);
    tw.world().load_scene("menu");
    tw.step(2);
    EXPECT_EQ(panels(), "Consent") << "asked again";
    // The ads still work after the restart.
    RewardedVideoManager::Instance->ShowAd(Reward_OnRewardedVideo::Cash);
    EXPECT_TRUE(screen().showing());
}

}  // namespace
}  // namespace ads::test
