// The simulated ad networks: reproducible from a seed, fill rate, events delivered later on the
// main-thread queue, watched or skipped, expiry, handles destroyed inside and before their events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/main_thread_queue.hpp"
#include "platform/services/ad_screen.hpp"
#include "platform/services/ad_simulation.hpp"
#include "platform/services/primary_ad_network.hpp"
#include "platform/services/secondary_ad_network.hpp"

namespace platform::services {
namespace {

// The networks on their own screen and queue, with a clock stepped by the test.
struct Rig {
    explicit Rig(AdNetworkBehaviour b = {}, std::uint64_t seed = 7)
        : primary(screen, b, seed), secondary(screen, b, seed + 1) {}
    // Simulated time moves in 0.05 s steps. Each step moves the screen first and drains the queue
    // after it, so events posted during a step are delivered in that same step. `now` carries on
    // from one call to the next, so successive runs add up to one timeline.
    void run(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds; t += step) {
            now += step;
            screen.advance_to(now);
            queue.drain();
        }
    }
    // The initialisation callback is of no interest here, so an empty one is passed. With
    // behaviour() initialisation takes 0.1 s, so the 1 s run leaves both time and margin before a
    // test starts loading.
    void init() {
        primary.initialize([] {});
        run(1);
    }
    // Declaration order matters: the screen is built from the queue and both networks from the
    // screen. Members are created top to bottom and destroyed in reverse, so the queue and screen
    // outlive the networks.
    MainThreadQueue queue;
    AdScreen screen{queue};
    PrimaryAdNetwork primary;
    SecondaryAdNetwork secondary;
    double now = 0;
};

// The times are chosen to fit the runs in the tests: a load ends within 0.3 s, so run(0.5) covers
// it, and a show lasts 1 s, so run(1.5) or run(2) covers it. Changing a value here means checking
// those run lengths too.
AdNetworkBehaviour behaviour(double fill, double watch) {
    AdNetworkBehaviour b;
    b.initialise_seconds = 0.1;
    b.fill_rate = fill;
    b.load_seconds_min = 0.1;
    b.load_seconds_max = 0.3;
    // Each failure is a code and a message. The tests compare the messages, so these texts must
    // match the ones expected below.
    b.failures = {{3, "No fill."}, {2, "Network error."}};
    b.show_seconds = 1;
    b.watch_to_end = watch;
    b.skip_after_seconds = 0.4;
    b.expiry_seconds = 10;
    return b;
}

// Loads `n` interstitials one after another; returns the outcome of each ("loaded" or the error).
std::vector<std::string> load_many(Rig& rig, int n) {
    std::vector<std::string> outcomes;
    for (int i = 0; i < n; ++i) {
        // The handle lives for one iteration only. The run at the end of the loop body has to
        // outlast the longest load (0.3 s), otherwise the handle would go away before its outcome
        // is recorded.
        auto ad = rig.primary.create_interstitial("unit");
        ad->loaded = [&] { outcomes.push_back("loaded"); };
        ad->failed_to_load = [&](const AdError& e) { outcomes.push_back(e.message); };
        ad->load({});
        rig.run(0.5);
    }
    return outcomes;
}

TEST(AdNetworksTest, TheSameSeedGivesTheSameRunAndTheFillRateHolds) {
    // `a` and `b` share seed 42 and must agree on all 200 outcomes in order, while `c` differs
    // only in its seed. This keeps a failure seen with one seed repeatable.
    Rig a(behaviour(0.6, 1), 42), b(behaviour(0.6, 1), 42), c(behaviour(0.6, 1), 43);
    a.init();
    b.init();
    c.init();
    const auto first = load_many(a, 200);
    EXPECT_EQ(first, load_many(b, 200));
    EXPECT_NE(first, load_many(c, 200));
    const auto filled = std::count(first.begin(), first.end(), "loaded");
    // With 200 loads at 0.6 the standard deviation is about 7, so the bounds lie roughly 3.5
    // deviations from 120. The seed is fixed, so the count does not vary from run to run.
    EXPECT_GT(filled, 95);  // 120 expected
    EXPECT_LT(filled, 145);
    EXPECT_GT(std::count(first.begin(), first.end(), "No fill."), 0);
    EXPECT_GT(std::count(first.begin(), first.end(), "Network error."), 0);
}

TEST(AdNetworksTest, EventsComeLaterThroughTheQueueNeverInsideTheCall) {
    Rig rig(behaviour(1, 1));
    bool initialised = false;
    rig.primary.initialize([&] { initialised = true; });
    // Checked before the queue has been drained: a callback run inside initialize() would already
    // have set the flag.
    EXPECT_FALSE(initialised);
    rig.run(0.5);
    ASSERT_TRUE(initialised);
    auto ad = rig.primary.create_interstitial("unit");
    std::vector<std::string> events;
    ad->loaded = [&] { events.push_back("loaded"); };
    ad->events.opening = [&] { events.push_back("opening"); };
    ad->events.closed = [&] { events.push_back("closed"); };
    ad->load({});
    EXPECT_TRUE(events.empty());
    rig.run(0.5);
    ASSERT_TRUE(ad->is_loaded());
    ad->show();
    // show() takes the screen at once, yet "opening" is still waiting for the next drain. The list
    // therefore holds only "loaded" while showing() is already true.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(rig.screen.showing());
    EXPECT_FALSE(ad->is_loaded()) << "an ad is shown once";
    // The show lasts 1 s, so 1.5 s takes the ad through both its opening and its closing.
    rig.run(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(rig.screen.showing());
}

TEST(AdNetworksTest, RewardIsEarnedOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watch;
        // A watch chance of 1 or 0 removes the randomness, so one ad per case is enough. The
        // closed event must come exactly once in both cases, with or without the reward.
        int earned;
    } cases[] = {{1, 1}, {0, 0}};
    for (const Case& c : cases) {
        Rig rig(behaviour(1, c.watch));
        rig.init();
        auto ad = rig.primary.create_rewarded("rewarded");
        ad->load({});
        rig.run(0.5);
        int earned = 0, closed = 0;
        ad->events.closed = [&] { ++closed; };
        ad->show([&](const AdReward&) { ++earned; });
        rig.run(2);
        EXPECT_EQ(earned, c.earned) << "watch chance " << c.watch;
        EXPECT_EQ(closed, 1);
    }
}

TEST(AdNetworksTest, CloseButtonBeforeTheCountdownEndSkips) {
    // The watch chance is 1, so without the close request this ad would run to its end and earn
    // the reward. A count of zero can then only come from closing early.
    Rig rig(behaviour(1, 1));
    rig.init();
    auto ad = rig.primary.create_rewarded("rewarded");
    ad->load({});
    rig.run(0.5);
    int earned = 0;
    ad->show([&](const AdReward&) { ++earned; });
    rig.run(0.2);
    // After about 0.2 s of a 1 s show some 0.8 s remain, which shows that the countdown is running
    // and far from its end when the close is requested.
    EXPECT_GT(rig.screen.seconds_left(), 0.5);
    rig.screen.request_close();
    // The request is followed by another run, which lets the screen close and delivers any waiting
    // events before the reward count is checked.
    rig.run(0.2);
    EXPECT_FALSE(rig.screen.showing());
    EXPECT_EQ(earned, 0);
}

TEST(AdNetworksTest, LoadedAdsExpireAndShowingOneThatIsNotReadyFails) {
    Rig rig(behaviour(1, 1));
    rig.init();
    auto ad = rig.primary.create_interstitial("unit");
    ad->load({});
    rig.run(0.5);
    EXPECT_TRUE(ad->is_loaded());
    // The load ends at most 0.3 s after load(), so the ad expires by 10.3 s. The two runs add up
    // to about 10.5 s, just past that, so a longer load or expiry in behaviour() needs a longer
    // run here.
    rig.run(10);
    EXPECT_FALSE(ad->is_loaded());
    std::string failure;
    ad->events.failed_to_show = [&](const AdError& e) { failure = e.message; };
    // The refusal arrives as an event, like the others, so the queue must run before the message
    // can be read. The screen must stay free after it.
    ad->show();
    rig.run(0.2);
    EXPECT_FALSE(failure.empty());
    EXPECT_FALSE(rig.screen.showing());
}

// The closed handler is stored in the very ad it destroys, so the network must not touch the ad
// once the handler returns. The second half drops a handle while its load is still pending.
TEST(AdNetworksTest, AHandleDestroyedInsideItsClosedEventOrBeforeItsEventsIsSafe) {
    Rig rig(behaviour(1, 1));
    rig.init();
    auto ad = rig.primary.create_interstitial("unit");
    ad->load({});
    rig.run(0.5);
    // The handler drops the last reference to the ad whose event it is running.
    ad->events.closed = [&] { ad.reset(); };
    ad->show();
    rig.run(2);
    // Nothing else resets `ad`, so a null pointer also proves that the closed event arrived.
    EXPECT_EQ(ad, nullptr);

    auto gone = rig.primary.create_interstitial("unit");
    bool heard = false;
    gone->loaded = [&] { heard = true; };
    gone->load({});
    // The load has been started but its event has not been delivered. Running past the load time
    // would set `heard` if the network still called the handler of the destroyed ad.
    gone.reset();
    rig.run(0.5);
    EXPECT_FALSE(heard);
}

// Turns each callback into a short text, so a test can compare the whole sequence, order included,
// in a single check. One object receives both load and show callbacks.
struct Listener : Trackable, VidnetLoadListener, VidnetShowListener {
    void OnVidnetAdsAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
    void OnVidnetAdsFailedToLoad(const std::string& p, VidnetLoadError, const std::string&) override {
        events.push_back("failed " + p);
    }
    void OnVidnetAdsShowFailure(const std::string& p, VidnetShowError, const std::string&) override {
        events.push_back("show failed " + p);
    }
    void OnVidnetAdsShowStart(const std::string& p) override { events.push_back("start " + p); }
    void OnVidnetAdsShowClick(const std::string&) override {}
    void OnVidnetAdsShowComplete(const std::string& p, VidnetShowCompletionState s) override {
        // Any state other than COMPLETED is recorded as skipped.
        events.push_back((s == VidnetShowCompletionState::COMPLETED ? "completed " : "skipped ") + p);
    }
    std::vector<std::string> events;
};

TEST(AdNetworksTest, SecondaryPlacementsLoadShowAndTellTheirListenersOnlyWhileTheyLive) {
    Rig rig(behaviour(1, 1));
    Listener l;
    // Showing before Initialize() must report a failure through the listener. That entry stays
    // first in `events`, which is never cleared, so the later comparison includes it.
    rig.secondary.Show("video", &l, &l);
    rig.run(0.1);
    EXPECT_EQ(l.events, (std::vector<std::string>{"show failed video"})) << "not initialised";
    // No initialisation listener is given, so the test asks isInitialized() after the run instead.
    rig.secondary.Initialize("game", true, nullptr, nullptr);
    rig.run(0.5);
    ASSERT_TRUE(rig.secondary.isInitialized());
    rig.secondary.Load("video", &l, &l);
    rig.run(0.5);
    rig.secondary.Show("video", &l, &l);
    rig.run(2);
    EXPECT_EQ(l.events, (std::vector<std::string>{"show failed video", "loaded video", "start video",
                                                  "completed video"}));
    EXPECT_FALSE(rig.secondary.ready("video")) << "shown once";

    auto gone = std::make_unique<Listener>();
    rig.secondary.Load("video", gone.get(), gone.get());
    gone.reset();
    rig.run(0.5);  // would touch the freed listener (ASan) if it were called
    // The placement belongs to the network, not to the listener: the load still completes and can
    // be shown, although nobody was left to hear of it.
    EXPECT_TRUE(rig.secondary.ready("video"));
}

TEST(AdSimulationSettingsTest, ReadsTheFileAndRefusesValuesItCannotUse) {
    // Only some fields are given, so the test covers both values taken from the text and values
    // left at their defaults. The pair in load_seconds is the minimum followed by the maximum.
    const auto read = AdSimulation::parse(
        R"({"seed": 9, "primary": {"fill_rate": 0.5, "load_seconds": [1, 2],
            "failures": [{"code": 2, "message": "Network error."}]}})",
        "test");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->seed, 9u);
    EXPECT_DOUBLE_EQ(read->primary.fill_rate, 0.5);
    EXPECT_DOUBLE_EQ(read->primary.load_seconds_max, 2);
    EXPECT_EQ(read->primary.failures.at(0).code, 2);
    EXPECT_DOUBLE_EQ(read->secondary.fill_rate, AdNetworkBehaviour{}.fill_rate)
        << "absent parts keep defaults";

    // Each text has a single fault: a number out of range, negative, fractional or of the wrong
    // type, a part that is not an object, an array at the top, or JSON that breaks off. One bad
    // value refuses the whole text.
    const char* refused[] = {
        R"({"seed": 2.0e93})",  // once converted unchecked to an integer
        R"({"seed": -1})",
        R"({"seed": 1.5})",
        R"({"primary": {"failures": [{"code": 1e30}]}})",
        R"({"primary": {"failures": [3]}})",
        R"({"primary": 7})",
        R"([1, 2])",
        R"({"primary": {"fill_rate": "high"}})",
        R"({"seed": )",
    };
    for (const char* text : refused) EXPECT_FALSE(AdSimulation::parse(text, "test")) << text;
}

}  // namespace
}  // namespace platform::services
