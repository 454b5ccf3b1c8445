// One reset puts every subsystem's process-wide statics back: a value each subsystem keeps
// across scenes, left changed by one test, is back to its start value for the next.
#include "game_statics.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "ads/dozen_video_manager.hpp"
#include "garage/change_car_color.hpp"
#include "level/levelndscript.hpp"
#include "platform/physics/steering_settings.hpp"
#include "progress/scene_manager.hpp"
#include "remote/remote_setup.hpp"
#include "world/headlights.hpp"

namespace {

// Every static is moved off its start value before the single reset runs, so the checks afterwards
// show that one call covers them all together.
TEST(GameStatics, OneResetPutsBackEverySubsystemsStatics) {
    struct Case {
        const char* subsystem;
        std::function<void()> change;
        std::function<bool()> at_start;
    };
    // A row's change must write something other than the start value, or its check would pass
    // without any reset. Start values need not be zero: CheckColorSelection is set to 4 here and
    // has to come back as 1.
    const Case cases[] = {
        {"physics", [] { platform::physics::SteeringSettings::tilt = true; },
         [] { return !platform::physics::SteeringSettings::tilt; }},
        {"progress", [] { progress::sceneManager::level = 7; },
         [] { return progress::sceneManager::level == 0; }},
        {"level", [] { level::levelndscript::totalenemy = 3; },
         [] { return level::levelndscript::totalenemy == 0; }},
        {"garage", [] { garage::ChangeCarColor::CheckColorSelection = 4; },
         [] { return garage::ChangeCarColor::CheckColorSelection == 1; }},
        {"world", [] { world::headlights::lightson = true; }, [] { return !world::headlights::lightson; }},
        {"remote", [] { remote::RemoteSetup::isValuesFetched = true; },
         [] { return !remote::RemoteSetup::isValuesFetched; }},
        {"ads", [] { ads::DozenVideoManager::watchedVideos = 5; },
         [] { return ads::DozenVideoManager::watchedVideos == 0; }},
    };
    for (const Case& c : cases) c.change();
    game::reset_statics();
    for (const Case& c : cases) EXPECT_TRUE(c.at_start()) << c.subsystem << " statics were left as they were";
}

// Every subsystem with statics has a statics.hpp declaring its reset_statics(); the game-wide
// reset calls each of them, so a subsystem added later cannot be forgotten.
TEST(GameStatics, TheGameWideResetCallsEverySubsystemsReset) {
    // The test reads the source tree while it runs, so the directory compiled in here must exist
    // on the machine running it.
    const std::filesystem::path src = BUSGAME_SOURCE_DIR;
    std::ifstream in(src / "game_statics.cpp");
    std::stringstream text;
    text << in.rdbuf();
    const std::string game_reset = text.str();
    // A file that cannot be opened leaves the text empty; stopping here gives one clear failure
    // instead of one for each subsystem.
    ASSERT_FALSE(game_reset.empty());
    int subsystems = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().filename() != "statics.hpp") continue;
        std::ifstream header(entry.path());
        std::stringstream declared;
        declared << header.rdbuf();
        // Only headers with exactly this declaration text count; a statics.hpp written differently
        // is passed over.
        if (declared.str().find("void reset_statics();") == std::string::npos) continue;
        ++subsystems;
        // The directory gives the namespace: platform/physics/statics.hpp becomes
        // "platform::physics", so the reset must contain "platform::physics::reset_statics();".
        // generic_string() yields forward slashes on every system, which the replacement relies
        // on.
        std::string ns = std::filesystem::relative(entry.path().parent_path(), src).generic_string();
        ns = std::regex_replace(ns, std::regex("/"), "::");
        EXPECT_NE(game_reset.find(ns + "::reset_statics();"), std::string::npos)
            << "game::reset_statics() does not call " << ns << "::reset_statics()";
    }
    // Guards against passing with nothing checked, as when the walk finds no headers; seven
    // matches the rows of the test above.
    EXPECT_GE(subsystems, 7);
}

}  // namespace
