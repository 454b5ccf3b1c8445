// The garage carousel: wrap-around both ways, lock state per vehicle from the store with the
// first vehicle always free, unlocking (directly and by rewarded video), short lists and
// counters outside the list, leaving by build index at both ends of the build list, and the
// free-drive and career buttons.
#include <gtest/gtest.h>

#include <map>

#include "ads/rewarded_video_manager.hpp"
#include "garage/carrear_selection.hpp"
#include "garage/player_scroller.hpp"
#include "garage_fixture.hpp"
#include "level/managelevel.hpp"
#include "support/log_capture.hpp"

namespace garage::test {
namespace {

// What the stage shows: the one vehicle on show (-1: none), the lock image, the unlock tag on
// show (-1: none) and the next panel.
struct Stage {
    // The defaults describe a bare stage, so stage() only has to fill in what it finds active.
    int vehicle = -1;
    bool lock = false;
    int tag = -1;
    bool panel = false;
    // Comparing whole stages means a stray tag, lock or panel fails a test even when the right
    // vehicle is on show.
    friend bool operator==(const Stage&, const Stage&) = default;
};

// GoogleTest finds this operator through the argument's namespace and prints both stages when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Stage& s) {
    return os << "{vehicle " << s.vehicle << ", lock " << s.lock << ", tag " << s.tag << ", panel " << s.panel
              << "}";
}

// A locked vehicle shows the tag with its own index and hides the next panel, so the player cannot
// go on with it.
constexpr Stage locked(int k) {
    return {k, true, k, false};
}
constexpr Stage unlocked(int k) {
    return {k, false, -1, true};
}
// Expected for a stored value that is neither 0 nor 1: no vehicle, lock, tag or panel.
constexpr Stage empty_stage() {
    return {};
}

class CarouselTest : public GarageTest {
protected:
    void open(const GarageLayout& layout = {}) {
        ASSERT_TRUE(tw.load(garage_scene(layout), "busselection"));
        tw.step();
    }
    PlayerScroller& garage() { return tw.component<PlayerScroller>("/Garage"); }
    Stage stage() {
        // What is on show is read from the scene's objects, not from CarCounter, so a counter that
        // moves without the stage following is caught. Only the list lengths come from the
        // scroller.
        Stage s;
        const auto& scroller = garage();
        for (std::size_t k = 0; k < scroller.playerCars.size(); ++k) {
            if (!active(fmt::format("/Cars/Car{}", k))) continue;
            // A second active vehicle is reported without ending the scan; the last one found is
            // the one returned.
            EXPECT_EQ(s.vehicle, -1) << "two vehicles on show";
            s.vehicle = static_cast<int>(k);
        }
        for (std::size_t k = 0; k < scroller.priceCar.size(); ++k) {
            if (!active(fmt::format("/Tags/Tag{}", k))) continue;
            EXPECT_EQ(s.tag, -1) << "two unlock tags on show";
            s.tag = static_cast<int>(k);
        }
        s.lock = active("/Lock");
        s.panel = active("/Next");
        return s;
    }
};

TEST_F(CarouselTest, WrapsAroundBothWays) {
    // Keys are written for 1 to 5 only, since vehicle 0 is free without one.
    for (int k = 1; k <= 5; ++k) tw.store().set_int(fmt::format("Car{}", k), 1);
    open();
    // The counter starts at 0, so the sixth step wraps 5 to 0 and the seventh shows that stepping
    // carries on. The backward loop picks up from the 1 left here and crosses 0 to 5 twice.
    for (int expected : {1, 2, 3, 4, 5, 0, 1}) {
        garage().ChangePlayerCar_Next();
        EXPECT_EQ(garage().CarCounter, expected);
        EXPECT_EQ(stage(), unlocked(expected));
    }
    for (int expected : {0, 5, 4, 3, 2, 1, 0, 5}) {
        garage().ChangePlayerCar_Back();
        EXPECT_EQ(garage().CarCounter, expected);
        EXPECT_EQ(stage(), unlocked(expected));
    }
}

TEST_F(CarouselTest, EachVehicleShowsTheLockStateItsKeyHolds) {
    // "Car0" is never read: the first vehicle is always free, whatever is stored.
    const std::map<std::string, int> stored = {
        {"Car0", 0}, {"Car2", 1}, {"Car3", 0}, {"Car4", 2}, {"Car5", 1}};
    for (const auto& [key, value] : stored) tw.store().set_int(key, value);
    // Car1 has no key and is locked just like Car3 with its stored 0. Car4 holds 2, which counts
    // as neither locked nor unlocked, so its place in the round is an empty stage.
    const Stage expected[6] = {unlocked(0), locked(1), unlocked(2), locked(3), empty_stage(), unlocked(5)};
    open();
    // Steps 1 to 6 visit 1, 2, 3, 4, 5 and then 0, which leaves the carousel where the backward
    // loop expects it: its first step lands on 5.
    for (int step = 1; step <= 6; ++step) {
        garage().ChangePlayerCar_Next();
        EXPECT_EQ(stage(), expected[step % 6]) << "forwards to " << step % 6;
    }
    for (int k = 5; k >= 0; --k) {
        garage().ChangePlayerCar_Back();
        EXPECT_EQ(stage(), expected[k]) << "backwards to " << k;
    }
    // An unlock made elsewhere (the hub writes "Car2") is seen on the next step.
    tw.store().set_int("Car1", 1);
    // The backward loop ended on 0, so this step lands on vehicle 1, the one whose key has just
    // been written.
    garage().ChangePlayerCar_Next();
    EXPECT_EQ(stage(), unlocked(1));
    EXPECT_EQ(tw.store().get_int("Car0"), 0) << "stepping writes nothing";
}

TEST_F(CarouselTest, UnlockingWritesTheKeyOfTheVehicleOnShowAndKeepsItThere) {
    open();
    garage().ChangePlayerCar_Back();  // 0 -> 5
    garage().ChangePlayerCar_Back();  // 5 -> 4
    ASSERT_EQ(stage(), locked(4));
    // UnlockCar() takes no argument: the key it writes follows from the counter, here 4, hence the
    // check of the stage just before.
    garage().UnlockCar();
    EXPECT_EQ(tw.store().get_int("Car4"), 1);
    EXPECT_EQ(stage(), unlocked(4));
    // Going to 5 and back makes the carousel draw vehicle 4 afresh, so the unlock has to hold
    // beyond the moment it was made.
    garage().ChangePlayerCar_Next();
    garage().ChangePlayerCar_Back();
    EXPECT_EQ(stage(), unlocked(4));
    // The neighbours on both sides still read 0, so neither the unlock nor the stepping touched
    // their keys.
    EXPECT_EQ(tw.store().get_int("Car3"), 0);
    EXPECT_EQ(tw.store().get_int("Car5"), 0);
}

TEST_F(CarouselTest, RewardedVideoUnlocksThroughTheManagerAndNothingHappensWithoutOne) {
    open();
    garage().ChangePlayerCar_Next();  // vehicle 1, locked
    // The reward's name is stored even with no manager to play the video; the vehicle stays
    // locked.
    garage().ShowRewardedVideo("car1");
    EXPECT_EQ(tw.store().get_string("Reward"), "car1");
    EXPECT_EQ(stage(), locked(1)) << "no manager: the request goes nowhere";

    // The added object starts with a comma because garage_scene() pastes it straight after the
    // last root object. with_objects() returns a reference to the temporary layout, which lives
    // long enough only because garage_scene() is called within the same expression.
    ASSERT_TRUE(tw.load(garage_scene(GarageLayout{}.with_objects(R"(, { "name": "Videos", "components": [
        { "type": "RewardedVideoManager" } ] })")),
                        "busselection"));
    tw.step();
    auto* videos = ads::RewardedVideoManager::Instance.get();
    ASSERT_NE(videos, nullptr);
    // The reloaded scene has a new scroller starting at 0, so two steps are needed to reach
    // vehicle 2.
    garage().ChangePlayerCar_Next();
    garage().ChangePlayerCar_Next();  // vehicle 2
    garage().ShowRewardedVideo("car2");
    EXPECT_EQ(stage(), locked(2)) << "nothing before the video has earned its reward";
    // Called directly in place of a video played to its end; the unlock must show at once, without
    // another step of the carousel.
    videos->GrantReward();
    EXPECT_EQ(tw.store().get_int("Car2"), 1);
    EXPECT_EQ(stage(), unlocked(2));
    // The request for "car1" made without a manager is not paid out by this later reward.
    EXPECT_EQ(tw.store().get_int("Car1"), 0);
}

TEST_F(CarouselTest, ShortListsAndCountersOutsideTheListStayInRange) {
    // Three vehicles, one unlock tag: wrap-around at three, no tag beyond the list.
    open(GarageLayout{}.sized(3, 1));
    for (int expected : {1, 2, 0, 1}) {
        garage().ChangePlayerCar_Next();
        // locked() does not fit here, as it expects a tag for every locked vehicle. With a single
        // tag, vehicles 1 and 2 show the lock alone, while vehicle 0 is free and shows the panel.
        EXPECT_EQ(stage(), (Stage{expected, expected != 0, -1, expected == 0}));
    }
    // The loop above ended on 1, so two steps back go to 0 and then wrap to 2, the last of three.
    garage().ChangePlayerCar_Back();
    garage().ChangePlayerCar_Back();
    EXPECT_EQ(stage(), (Stage{2, true, -1, false}));

    // A counter the scene set outside the list: forwards starts again at 0, backwards at the last.
    for (const auto& [counter, next, back] : {std::tuple{9, 0, 2}, {-4, 0, 2}, {3, 0, 2}}) {
        garage().CarCounter = counter;
        garage().UnlockCar();
        // An unlock with such a counter must leave no key behind, such as "Car9" for a vehicle
        // that does not exist.
        EXPECT_EQ(tw.store().get_int(fmt::format("Car{}", counter)), 0) << counter;
        garage().ChangePlayerCar_Next();
        EXPECT_EQ(garage().CarCounter, next) << counter;
        // Set again because the step forwards has already brought the counter back into range.
        garage().CarCounter = counter;
        garage().ChangePlayerCar_Back();
        EXPECT_EQ(garage().CarCounter, back) << counter;
    }

    // No vehicles at all: the carousel does nothing.
    open(GarageLayout{}.sized(0, 0));
    garage().ChangePlayerCar_Next();
    garage().ChangePlayerCar_Back();
    garage().UnlockCar();
    garage().Player_Ativator();
    EXPECT_EQ(garage().CarCounter, 0);
    // The fixture creates the panel active, so still seeing it means none of the calls touched the
    // stage.
    EXPECT_TRUE(active("/Next"));
}

TEST_F(CarouselTest, LeavingByBuildIndexStaysInsideTheBuildList) {
    struct Case {
        std::vector<std::string> build;  // the garage is "busselection"
        int back;                        // scene index BackFromGarage loads, -1: none
        int next;                        // scene index NextFromGarage loads, -1: none
    };
    const Case cases[] = {
        {{"busselection", "after"}, -1, 1},
        {{"before", "busselection"}, 0, -1},
        {{"before", "busselection", "after"}, 0, 2},
        {{"busselection"}, -1, -1},
    };
    for (const Case& c : cases) {
        // Each case needs its own build list, so it gets a fresh world instead of the fixture's,
        // with the game types registered again.
        TestWorld world;
        register_game_types(world);
        for (const auto& name : c.build)
            world.add_scene(name,
                            name == "busselection" ? garage_scene() : R"({ "format": 1, "objects": [] })");
        for (const auto& [leave, expected] : {std::pair{&PlayerScroller::BackFromGarage, c.back},
                                              std::pair{&PlayerScroller::NextFromGarage, c.next}}) {
            // The garage is loaded anew for each direction, since the previous one may have left
            // it.
            ASSERT_TRUE(world.world().load_scene_now(*world.world().scene_list().by_name("busselection")));
            // Created after the load, so only errors logged while leaving are counted: at either
            // end of the list the button must do nothing, not attempt a bad index.
            platform::test::LogCapture errors(platform::log::Level::error);
            (world.component<PlayerScroller>("/Garage").*leave)();
            world.step();
            EXPECT_EQ(errors.lines().size(), 0u) << errors.joined();
            const int garage_index = world.world().scene_list().by_name("busselection")->build_index;
            // An expected -1 means the garage stays active, so its own index is compared. In
            // {"before", "busselection"} that is 1 when leaving forwards.
            EXPECT_EQ(world.world().active_scene_index(), expected >= 0 ? expected : garage_index);
        }
    }
}

TEST_F(CarouselTest, FreeDriveAndCareerSetTheFlagAndLeaveForTheModeHub) {
    tw.add_scene("selection_scene", R"({ "format": 1, "objects": [] })");
    constexpr const char* kChooser = R"({ "format": 1, "objects": [
        { "name": "Chooser", "components": [ { "type": "carrearSelection" } ] }, { "name": "animcan" } ] })";
    for (const auto& [operation, free] :
         {std::pair{&carrearSelection::freemode, true}, std::pair{&carrearSelection::carrearmode, false}}) {
        // The flag starts at the opposite value, so the check below passes only if the button
        // writes it.
        level::managelevel::free = !free;
        ASSERT_TRUE(tw.load(kChooser, "chooser"));
        tw.step();
        auto& chooser = tw.component<carrearSelection>("/Chooser");
        // The scene sets no animatedcam field, so the component has to find the "animcan" object
        // itself; by now it has also switched it off.
        EXPECT_EQ(chooser.animatedcam.get(), &tw.at("/animcan"));
        EXPECT_FALSE(active("/animcan"));
        (chooser.*operation)();
        EXPECT_EQ(level::managelevel::free, free);
        tw.step();
        EXPECT_EQ(tw.world().active_scene_name(), "selection_scene");
    }
}

}  // namespace
}  // namespace garage::test
