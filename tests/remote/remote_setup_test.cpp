// The start-up loading screen: the simple timed loading, the animated bar in its three forms,
// bars that would never complete as written, and no scene change when neither is chosen.
#include <gtest/gtest.h>

#include "game_statics.hpp"
#include "platform/ui/register_types.hpp"
#include "platform/ui/text.hpp"
#include "remote/register_types.hpp"
#include "remote/remote_setup.hpp"
#include "support/test_world.hpp"

namespace remote {
namespace {

using platform::test::TestWorld;

// The caller's fields are placed after a comma at the end of the RemoteSetup component, so they
// must be at least one complete field with no trailing comma. The bars differ on purpose: "/Bar"
// runs to 100, "/Short" only to 50.
std::string startup(const std::string& setup_fields) {
    return R"({ "format": 1, "objects": [
      { "name": "Bar", "components": [ { "type": "Image" }, { "type": "Slider", "min_value": 0, "max_value": 100 } ] },
      { "name": "Short", "components": [ { "type": "Image" }, { "type": "Slider", "min_value": 0, "max_value": 50 } ] },
      { "name": "Scroll", "components": [ { "type": "Image" }, { "type": "Scrollbar" } ] },
      { "name": "Fill", "components": [ { "type": "Image", "fill_method": 1, "fill_amount": 0 } ] },
      { "name": "Label", "components": [ { "type": "Text" } ] },
      { "name": "Setup", "components": [ { "type": "RemoteSetup", "loadingText": "/Label#Text", )" +
           setup_fields + " } ] } ] }";
}

// Fixture that opens the loading screen as scene 0 with "next" behind it, then measures how long
// the change of scene takes by counting frames.
class RemoteSetupTest : public ::testing::Test {
protected:
    RemoteSetupTest() {
        game::reset_statics();
        platform::ui::register_types(tw.registry());
        register_types(tw.registry());
    }
    ~RemoteSetupTest() override { game::reset_statics(); }
    void open(const std::string& fields) {
        tw.add_scene("startup", startup(fields));
        tw.add_scene("next", R"({ "format": 1, "objects": [] })");
        ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_index(0)));
    }
    // Steps frames until the scene changes; returns the seconds it took (or -1).
    double seconds_until_next_scene(double limit) {
        for (int frame = 1; frame <= static_cast<int>(limit / TestWorld::kFrame); ++frame) {
            last_label =
                tw.world().find_path("/Label") ? tw.component<platform::ui::Text>("/Label").text : last_label;
            tw.step();
            if (tw.world().active_scene_name() == "next") return frame * TestWorld::kFrame;
        }
        return -1;
    }
    TestWorld tw;
    std::string last_label;
};

// The bar would need 5 s to reach 100 but the scene changes at 90, so 0.9 * 5 = 4.5 s. The last
// label is the one before that point, 89%.
TEST_F(RemoteSetupTest, SliderBarMovesOnAtNinetyPercent) {
    open(R"("isControllingLoadingAnimation": true, "loadingTime": 5, "loadingSlider": "/Bar#Slider")");
    const double took = seconds_until_next_scene(10);
    EXPECT_NEAR(took, 4.5, 0.1);
    EXPECT_EQ(last_label, "Loading... ( 89% )");
}

TEST_F(RemoteSetupTest, ScrollbarAndImageNeverShowMoreThanEightyNine) {
    for (const char* field :
         {R"("loadingScrollbar": "/Scroll#Scrollbar")", R"("loadingImg": "/Fill#Image")"}) {
        // RemoteSetup keeps its first instance in a static. Unless that is cleared, the setup of
        // the second round would count as a duplicate.
        game::reset_statics();
        open(std::string(R"("isControllingLoadingAnimation": true, "loadingTime": 2, )") + field);
        EXPECT_NEAR(seconds_until_next_scene(5), 1.8, 0.1) << field;
        EXPECT_EQ(last_label, "Loading... ( 89% )") << field;
    }
}

// As written these would hold the game on the loading screen for ever; the bar completes.
TEST_F(RemoteSetupTest, BarsThatCouldNotFinishStillComplete) {
    // A time of 0 gives no usable speed, so the bar moves 1 per frame and reaches 90 in about 1.5
    // s. A negative time fills it at once. "/Short" ends at 50 and can never reach 90: it fills at
    // 50 / 2 = 25 per second and moves on when full, after 2 s.
    struct Case {
        const char* fields;
        double seconds;  // about when the scene changes
        const char* label;
    };
    const Case cases[] = {
        {R"("loadingTime": 0, "loadingSlider": "/Bar#Slider")", 1.5, "Loading... ( 89% )"},    // 1 per frame
        {R"("loadingTime": -3, "loadingScrollbar": "/Scroll#Scrollbar")", 0.02, ""},           // full at once
        {R"("loadingTime": 2, "loadingSlider": "/Short#Slider")", 2.0, "Loading... ( 49% )"},  // full at 50
    };
    for (const Case& c : cases) {
        game::reset_statics();
        // Cleared so that a label from the previous case cannot satisfy this one.
        last_label.clear();
        open(std::string(R"("isControllingLoadingAnimation": true, )") + c.fields);
        EXPECT_NEAR(seconds_until_next_scene(10), c.seconds, 0.1) << c.fields;
        // An empty expected text means that the label is not checked: the bar is full so soon that
        // there may be no percentage to read.
        if (*c.label) {
            EXPECT_EQ(last_label, c.label) << c.fields;
        }
    }
}

// The time scale is set to 0 after the scene has loaded and the result is still 4.5 s, the same as
// when running. A bar driven by game time would never move here.
TEST_F(RemoteSetupTest, AnimatedBarRunsInRealTimeEvenWhenFrozen) {
    open(R"("isControllingLoadingAnimation": true, "loadingTime": 5, "loadingSlider": "/Bar#Slider")");
    tw.world().time().time_scale = 0;
    EXPECT_NEAR(seconds_until_next_scene(10), 4.5, 0.1);
}

// The simple form needs no bar, only its fixed wait. The tolerance of 0.05 s is tighter than for
// the bars because nothing is added up frame by frame towards a threshold.
TEST_F(RemoteSetupTest, SimpleLoadingTakesSevenRealSecondsEvenWhenFrozen) {
    open(R"("isControllingLoading": true)");
    tw.world().time().time_scale = 0;
    EXPECT_NEAR(seconds_until_next_scene(10), 7.0, 0.05);
}

// A slider alone does not start the loading; one of the two flags must be set. The negative result
// says that ten seconds passed without a change of scene.
TEST_F(RemoteSetupTest, WithoutALoadingChoiceTheSceneStays) {
    open(R"("loadingSlider": "/Bar#Slider")");
    EXPECT_LT(seconds_until_next_scene(10), 0);
    EXPECT_FALSE(tw.component<RemoteSetup>("/Setup").loadingStarted);
}

// The copy made by instantiate runs its own creation code and must give way to the instance
// already there. Loading is switched off so that no scene change interferes.
TEST_F(RemoteSetupTest, FirstInstanceStays) {
    open(R"("isControllingLoading": false)");
    RemoteSetup* first = RemoteSetup::Instance.get();
    ASSERT_NE(first, nullptr);
    tw.world().instantiate(tw.at("/Setup"));
    EXPECT_EQ(RemoteSetup::Instance.get(), first);
}

}  // namespace
}  // namespace remote
