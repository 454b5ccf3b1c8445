#pragma once
// MenuTour: the headless run's walk through the menus, as a player would make it: from the
// home screen through the vehicle carousel to the mode hub, then one level of every mode, driven
// along the level's route with the same inputs a player gives until the level ends, and back
// home. It only presses buttons through the UI dispatcher (a hidden, covered or locked
// button cannot be pressed: the tour says so and goes home) and watches which scene is
// loaded; it never touches game state. It logs each scene, the panels on show and each press.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/route_driver.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace app {

class MenuTour {
public:
    MenuTour(platform::World& world, platform::ui::UiDispatcher& ui);

    // Advances the tour by one frame (call after the frame ran).
    void frame();
    bool finished() const { return actions_.empty() || failed_; }
    bool failed() const { return failed_; }
    int levels_launched() const { return levels_launched_; }

private:
    struct Action {
        enum class Kind { press, press_or_go_home, wait_scene, level_running, leave_level } kind;
        std::string arg;        // path to press, or scene to wait for
        std::string home_path;  // press_or_go_home: the Home button on the same panel
    };

    void visit_mode(const std::string& mode, std::vector<std::string> hub_presses, const std::string& scene);
    void start_next();
    void log_panels() const;
    // Drives the level one frame; true once it has ended (or cannot be driven).
    bool drive_level(const std::string& mode);
    void steer_bus();

    platform::World& world_;
    platform::ui::UiDispatcher& ui_;
    std::deque<Action> actions_;
    int scene_loads_ = 0;
    int loads_at_start_ = 0;
    double waited_since_ = 0;
    bool failed_ = false;
    int levels_launched_ = 0;
    int levels_completed_ = 0;
    std::optional<autopilot::RouteDriver> driver_;
    std::string ending_;  // the panel a level ended with: "LevelComplete", "LevelFailed" or ""

public:
    int levels_completed() const { return levels_completed_; }
};

}  // namespace app
