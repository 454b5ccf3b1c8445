#pragma once
// MenuTour: the headless run's player. It plays the levels of a PlayPlan as a player would:
// from the home screen through the vehicle carousel to the mode hub, down the mode's panels to
// the level button, then drives each level along its route with the same inputs a player gives,
// goes on to the next level with the complete panel's Next button, and leaves through the
// panel's Home button. A level lost is replayed once, more carefully (from the fail panel, or
// from the pause panel when the level has not ended in time); lost again, the rest of its run
// is left, as those levels stay locked. City Parking runs pick their bus in the garage instead: round the
// carousel, a flag livery and a body colour on the first bus, then career play with it. It only presses
// buttons through the UI dispatcher (a hidden, covered or locked button cannot be pressed: the tour says so
// and goes home) and watches which scene is loaded; it never touches game state. It logs each scene, the
// panels on show, each press and each level's result, and ends with a summary table.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/ad_tour.hpp"
#include "app/autopilot/driver_kind.hpp"
#include "app/autopilot/hazard_watch.hpp"
#include "app/autopilot/keyboard_driver.hpp"
#include "app/autopilot/play_plan.hpp"
#include "app/autopilot/route_driver.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace platform::physics {
class Collider;
class PhysicsWorld;
}  // namespace platform::physics

namespace app {

class MenuTour {
public:
    enum class Outcome { won, lost, timed_out, locked, no_route, not_reached };

    struct LevelResult {
        const autopilot::PlayMode* mode = nullptr;
        int level = 0;
        Outcome outcome = Outcome::not_reached;
        double seconds = 0;  // game time from the level's start to its end
    };

    // With `withdraw_consent` the player withdraws consent once on the way (see AdTour); `driver`
    // says who drives the levels.
    MenuTour(platform::World& world, platform::ui::UiDispatcher& ui, autopilot::PlayPlan plan,
             bool withdraw_consent = false, autopilot::DriverKind driver = autopilot::DriverKind::autopilot);

    // Advances the tour by one frame (call after the frame ran).
    void frame();
    bool finished() const { return (actions_.empty() && ads_.settled()) || failed_; }
    // The menus did not behave as a player expects (a scene never came, a button was missing).
    bool failed() const { return failed_; }
    // Whether every level that had to be won was won: none lost or timed out, and, when the plan
    // asked for every level it holds, none locked, unreachable or without a route.
    bool all_won() const;
    int levels_launched() const { return levels_launched_; }
    int levels_completed() const { return levels_completed_; }
    const std::vector<LevelResult>& results() const { return results_; }
    // Levels won in percent of the levels the plan holds. A level lost twice leaves the levels
    // after it in its mode locked: they are in the plan, not won.
    double win_percent() const;
    // Logs a table of levels won, lost and locked per mode, with the share won.
    void log_summary() const;

private:
    struct Action {
        enum class Kind { press, press_or_go_home, wait_scene, level_running, next_level, leave_level } kind;
        std::string arg;        // path to press, or scene to wait for
        std::string home_path;  // press_or_go_home: the Home button on the same panel
        std::size_t run = 0;    // the plan's run this action belongs to
        int level = 0;          // level_running: the level number
        int attempt = 0;        // level_running: 0 the first try, 1 the replay after a loss
    };

    void visit(std::size_t run_index);
    // The presses from the hub's carousel scene through the garage to the mode hub.
    void visit_garage(std::size_t run_index);
    // Which bus the level drives and the colour of its body paint.
    void log_bus(std::string_view mode, int level) const;
    void start_next();
    void log_panels() const;
    // Skips what is left of the current run and goes home through `home`, recording the levels
    // not played with `outcome`.
    void abandon_run(std::string home, Outcome outcome);
    // Drives the level one frame; true once it has ended (or cannot be driven).
    bool drive_level(const Action& action);
    void finish_level(const Action& action, Outcome outcome);
    void record(std::size_t run, int level, Outcome outcome, double seconds);
    void steer_bus();
    // The bus's axles; also notes where its front bumper is.
    autopilot::BusGeometry geometry_of_bus();
    // Metres from the bus's front bumper to the nearest traffic car in its lane ahead.
    float traffic_ahead(platform::physics::PhysicsWorld& physics, const platform::Transform& bus);

    platform::World& world_;
    platform::ui::UiDispatcher& ui_;
    autopilot::PlayPlan plan_;
    std::deque<Action> actions_;
    int scene_loads_ = 0;
    int loads_at_start_ = 0;
    double waited_since_ = 0;
    double level_started_ = 0;  // game time the level on show started
    bool failed_ = false;
    int levels_launched_ = 0;
    int levels_completed_ = 0;
    autopilot::DriverKind driver_kind_;
    std::optional<autopilot::RouteDriver> driver_;
    std::optional<autopilot::KeyboardDriver> keyboard_;  // the driver's keys, with --driver keyboard
    autopilot::HazardWatch hazards_;                     // gates, signals and people of the level on show
    platform::Ref<platform::Object> bus_;                // the bus of the level being driven
    std::string ending_;  // the panel a level ended with: "LevelComplete", "LevelFailed", "overtimer" or ""
    bool stuck_ = false;  // the level on show did not end in time
    std::vector<LevelResult> results_;
    unsigned trace_frame_ = 0;
    float front_m_ = 6;  // the bus's front bumper, metres ahead of its origin
    std::vector<platform::physics::Collider*>
        seen_colliders_;  // frames driven, for the autopilot's debug trace
    AdTour ads_;          // consent, ads on screen, a rewarded video, a trip to the background
};

}  // namespace app
