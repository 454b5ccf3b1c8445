// Banner screens: the banners and backdrops each screen places, the moment it shows them, an
// entry without an anchor, and the house-ad slots that have no picture.
#include <gtest/gtest.h>

#include "ads/banner_transformer.hpp"
#include "ads_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_layout.hpp"

namespace ads::test {
namespace {

// The array returned goes in as the extra objects of startup_scene. A show_status of 0 shows the
// banners when the screen is enabled, 1 when it is disabled and 2 when its button is clicked.
// Tests pass active as false to enable the screen themselves, after the networks have initialised.
json banner_screen(json entries, int show_status = 0, bool active = true, json children = json::array()) {
    return json::array(
        {{{"name", "Screen"},
          {"active", active},
          {"components",
           {{{"type", "BannerTransformer"}, {"showStatus", show_status}, {"bannerData", entries}}}},
          {"children", children}}});
}

// Kinds are 0 small, 1 medium and 2 large. Positions used here are 0 top, 1 bottom, 2 top left, 3
// top right and 4 bottom left, so entry(1, 4) is a medium banner in the bottom left corner.
json entry(int kind, int position) {
    return {{"targetBanner", kind}, {"adPosition", position}};
}

class BannerFixture : public AdsFixture {
protected:
    platform::ui::RectLayout& layout(const char* path) {
        return tw.component<platform::ui::RectLayout>(path);
    }
};

TEST_F(BannerFixture, SmallAtTheBottomAndLargeAtTheTop) {
    start(startup_scene(default_config(), banner_screen({entry(0, 1), entry(2, 0)}, 0, false)));
    tw.at("/Screen").set_active(true);
    // Anchors run from 0 at the bottom to 1 at the top, so (0.5, 0) is the middle of the bottom
    // edge. The pivot matches, which makes the backdrop grow upwards from that edge.
    EXPECT_EQ(layout("/AdsStarter/BGS").anchor_min(), (platform::Vec2{0.5f, 0}));
    EXPECT_EQ(layout("/AdsStarter/BGS").pivot(), (platform::Vec2{0.5f, 0}));
    EXPECT_EQ(layout("/AdsStarter/BGL").anchor_max(), (platform::Vec2{0.5f, 1}));
    EXPECT_EQ(layout("/AdsStarter/BGL/Label").anchor_min(), (platform::Vec2{0.5f, 0}))
        << "label below the banner";
    EXPECT_TRUE(tw.at("/AdsStarter/BGS").active_self() && tw.at("/AdsStarter/BGL").active_self());
    // The medium banner has no entry on this screen, so its backdrop must stay as the scene left
    // it.
    EXPECT_FALSE(tw.at("/AdsStarter/BGM").active_self());
    EXPECT_TRUE(config().SmallBannerShowing && config().LargeBannerShowing);
    EXPECT_TRUE(driver().smallBanner->visible() && driver().largeBanner->visible());
    const auto& banners = screen().banners();
    // Several banner views exist on the simulated screen at once, so the small one is looked up by
    // its id and not by its place in the list.
    const auto small = std::find_if(banners.begin(), banners.end(),
                                    [&](const auto& b) { return b.id == driver().smallBanner->screen_id(); });
    ASSERT_NE(small, banners.end());
    EXPECT_EQ(small->position, svc::AdPosition::Bottom);
}

TEST_F(BannerFixture, WhenDisabledTheScreenHidesOnEnableAndShowsOnDisable) {
    start(startup_scene(default_config(), banner_screen({entry(1, 4)}, 1, false)));
    // The small banner is shown by hand, together with its flag, so that there is something for
    // enabling the screen to hide.
    driver().smallBanner->show();
    config().SmallBannerShowing = true;
    tw.at("/Screen").set_active(true);
    EXPECT_FALSE(driver().smallBanner->visible());
    EXPECT_FALSE(driver().mediumBanner->visible());
    tw.at("/Screen").set_active(false);
    EXPECT_TRUE(driver().mediumBanner->visible());
    EXPECT_EQ(layout("/AdsStarter/BGM").anchor_min(), (platform::Vec2{0, 0}));
}

TEST_F(BannerFixture, AnEntryWithoutAnAnchorIsSkippedAndTheNextIsShown) {
    // Scene files cannot hold such a position (the loader refuses it); a script can set one.
    start(startup_scene(default_config(), banner_screen({entry(0, 0), entry(1, 3)}, 1, true)));
    // The value 9 matches no anchor and has to be forced in with a cast. It goes into the first
    // entry, so the medium banner appears only if the loop carries on past the bad one.
    tw.component<BannerTransformer>("/Screen").bannerData[0].adPosition = static_cast<BannerPosition>(9);
    tw.component<BannerTransformer>("/Screen").ShowBannerAds();
    EXPECT_FALSE(tw.at("/AdsStarter/BGS").active_self());
    EXPECT_FALSE(config().SmallBannerShowing);
    EXPECT_TRUE(config().MediumBannerShwoing);
    EXPECT_EQ(layout("/AdsStarter/BGM").anchor_min(), (platform::Vec2{1, 1}));
}

TEST_F(BannerFixture, CustomPositionsMoveTheViewAndTheBackdropAndNothingShowsBeforeInitialisation) {
    json custom = {{"targetBanner", 0},
                   {"adPosition", 2},
                   {"customAdPosition", true},
                   {"position", {{"x", 40.7}, {"y", 25.2}}}};
    start(startup_scene(default_config(), banner_screen({custom}, 2, true)), 2);
    tw.component<platform::ui::Button>("/Screen").click();  // OnClick adds a button that shows them
    const auto* b = screen().banner(driver().smallBanner->screen_id());
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->custom);
    // The network view takes whole numbers, so 40.7 becomes 40 and 25.2 becomes 25, while the
    // backdrop below keeps the fractions.
    EXPECT_EQ(b->x, 40);
    EXPECT_EQ(b->y, 25);
    EXPECT_EQ(layout("/AdsStarter/BGS").anchored_position(), (platform::Vec2{40.7f, 25.2f}));
    // A custom position is an offset from the entry's own anchor, here the top left corner of
    // position 2.
    EXPECT_EQ(layout("/AdsStarter/BGS").anchor_min(), (platform::Vec2{0, 1}));

    AdsDataManager::isAdsInit = false;
    // The banner is still up from the click, so it is hidden first; otherwise the last check could
    // not tell whether ShowBannerAds had shown it.
    policy().HideAllBanners();
    tw.component<BannerTransformer>("/Screen").ShowBannerAds();
    EXPECT_FALSE(driver().smallBanner->visible());
}

TEST_F(BannerFixture, SlotsWithoutAPictureAreHiddenATenthOfASecondAfterTheScreenOpens) {
    json slot = {
        {"name", "Slot"},
        {"active", false},
        {"components", {{{"type", "Image"}}, {{"type", "OfflineAdOnOffController"}, {"whichAd", 0}}}}};
    start(startup_scene(default_config(), banner_screen(json::array(), 0, false, {slot})));
    tw.at("/Screen").set_active(true);
    // The slot is inactive in the scene file, so opening the screen is what activates it. It stays
    // on until the delayed check, and 0.15 s is just past that tenth of a second.
    EXPECT_TRUE(tw.at("/Screen/Slot").active_self());
    tw.step_seconds(0.15);
    EXPECT_FALSE(tw.at("/Screen/Slot").active_self());
    // Hiding a slot does not take it out of the screen's list.
    EXPECT_EQ(tw.component<BannerTransformer>("/Screen").offlineAdsShowManager.size(), 1u);
}

}  // namespace
}  // namespace ads::test
