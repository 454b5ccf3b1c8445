/*
 * Plays a plan of levels through the game's own menus, pressing buttons and driving the bus as a
 * player would. The constructor turns the plan into a queue of actions, and frame() works on the
 * front one until it is done, so the queue order is the path through the scenes. Waiting for a
 * scene relies on the load count and clock that start_next() stores whenever the front action
 * changes. Driving leaves its ending in ending_ and stuck_, from which frame() chooses between
 * going on, replaying once and abandoning the run. Results gather in results_ for the verdict and
 * the summary table.
 */
#include "app/menu_tour.hpp"

#include <fmt/format.h>

#include <limits>

#include "app/scene_levels.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_layout.hpp"

namespace app {

using platform::log::info;

namespace {

const char* outcome_name(MenuTour::Outcome o) {
    switch (o) {
        case MenuTour::Outcome::won:
            return "won";
        case MenuTour::Outcome::lost:
            return "lost";
        case MenuTour::Outcome::timed_out:
            return "not ended in time";
        case MenuTour::Outcome::locked:
            return "locked";
        case MenuTour::Outcome::no_route:
            return "no route";
        case MenuTour::Outcome::not_reached:
            return "not reached";
    }
    return "";
}

constexpr double kSceneTimeout = 60;   // seconds of real time a scene may take to arrive
constexpr double kLevelTimeout = 300;  // seconds a level may take to drive
constexpr float kLookAhead = 25;       // metres ahead of the bus's front watched for traffic
constexpr const char* kHome = "Home1";
constexpr const char* kPauseButton = "/DrivingCanvas/Pause";
constexpr const char* kPausePanelHome = "/Canvas/PausePanel/Home";
constexpr const char* kPausePanelReplay = "/Canvas/PausePanel/Replay";
constexpr const char* kHub = "selection_scene";
// The mode whose runs reach the hub through the garage instead of the hub's own carousel.
constexpr std::string_view kGarageMode = "city";
constexpr const char* kEngineStart = "/EngineCanvas/StartEngine";
constexpr const char* kInstructionsOk = "/Canvas/LvlInstr/Ok";

// The keys the keyboard driver holds, for the debug trace.
std::string held_keys_text(const platform::physics::HeldKeys& keys) {
    // With forward and left held the text is "; keys up left"; with nothing held it stays ";
    // keys".
    std::string text = "; keys";
    for (const auto& [held, name] :
         {std::pair{keys.forward, " up"}, std::pair{keys.back, " down"}, std::pair{keys.left, " left"},
          std::pair{keys.right, " right"}, std::pair{keys.brake, " space"}, std::pair{keys.horn, " H"}})
        if (held) text += name;
    return text;
}
}  // namespace

MenuTour::MenuTour(platform::World& world, platform::ui::UiDispatcher& ui, autopilot::PlayPlan plan,
                   bool withdraw_consent, autopilot::DriverKind driver)
    : world_(world),
      ui_(ui),
      plan_(std::move(plan)),
      driver_kind_(driver),
      ads_(world, ui, withdraw_consent) {
    // The callback captures this, so the tour must stay alive and in place for as long as the
    // world can call it. Counting loads lets wait_scene notice a scene that is loaded again under
    // the same name.
    world_.on_scene_loaded([this](const platform::SceneEntry&) { ++scene_loads_; });
    actions_.push_back({Action::Kind::wait_scene, kHome, {}, 0, 0, 0});
    for (std::size_t i = 0; i < plan_.runs.size(); ++i) visit(i);
    // Stores the load count as it is now, so the first wait is met only by a load of the home
    // scene that completes after this.
    start_next();
}

// Queues one run from the home scene back to the home scene. For levels 3 to 5 the hub opens level
// 3, then next_level and a scene wait come before each of 4 and 5. The closing leave_level is also
// the marker up to which abandon_run() discards, so each run must keep exactly one, followed by
// the wait for home.
void MenuTour::visit(std::size_t run_index) {
    using Kind = Action::Kind;
    const autopilot::PlayRun& run = plan_.runs[run_index];
    const auto add = [&](Kind kind, std::string arg = {}, std::string home = {}, int level = 0) {
        actions_.push_back({kind, std::move(arg), std::move(home), run_index, level, 0});
    };
    add(Kind::press, "/Canvas/HomePanel/Play");
    add(Kind::wait_scene, "mainmenu");
    if (run.mode->id == kGarageMode) {
        visit_garage(run_index);
    } else {
        add(Kind::press, "/Canvas/Carousel/Next");
        add(Kind::press, "/Canvas/Carousel/Prev");
        add(Kind::press, "/Canvas/Carousel/Select");
    }
    add(Kind::wait_scene, kHub);
    std::vector<std::string> presses(run.mode->hub_presses.begin(), run.mode->hub_presses.end());
    // The mode's level_button is a format pattern that takes the level number; fmt::runtime is
    // needed because the pattern is not known at compile time. Only the first level is opened from
    // the hub.
    presses.push_back(fmt::format(fmt::runtime(run.mode->level_button), run.first));
    for (const std::string& path : presses) {
        // The panel's own Home button is the way out when a mode or level is still locked.
        const std::string panel = path.substr(0, path.find('/', std::string("/Canvas/").size()));
        // The search for a slash starts after "/Canvas/", so "/Canvas/Modes/City" gives the panel
        // "/Canvas/Modes" and the way out "/Canvas/Modes/Home".
        add(Kind::press_or_go_home, path, panel + "/Home");
    }
    add(Kind::wait_scene, std::string(run.mode->scene));
    for (int level = run.first; level <= run.last; ++level) {
        // The first level is already open from the hub press, so only later ones need the Next
        // button and another load of the same scene.
        if (level > run.first) {
            add(Kind::next_level);
            add(Kind::wait_scene, std::string(run.mode->scene));
        }
        add(Kind::level_running, {}, {}, level);
    }
    add(Kind::leave_level);
    add(Kind::wait_scene, kHome);
}

// Queues the garage part of a run, between the wait for the main menu and the wait for the hub
// that visit() adds around it; the last press must therefore lead to the hub. Counted from the
// starting bus, the carousel steps stand at 1, 2, 1, 0, -1 and 0, so they end where they began as
// long as the carousel wraps round.
void MenuTour::visit_garage(std::size_t run_index) {
    using Kind = Action::Kind;
    const auto press = [&](std::string path) {
        actions_.push_back({Kind::press, std::move(path), {}, run_index, 0, 0});
    };
    press("/Canvas/Carousel/Garage");
    actions_.push_back({Kind::wait_scene, "busselection", {}, run_index, 0, 0});
    // Round the carousel both ways, ending on the first bus, which is always free.
    for (const char* step : {"Next", "Next", "Prev", "Prev", "Prev", "Next"})
        press(std::string("/Canvas/MainMenu/") + step);
    // A flag livery and a body colour, then career play with that bus.
    for (const char* path : {"/Canvas/MainMenu/NextPanel/Paint", "/Canvas/Customisation/FlagTab",
                             "/Canvas/Customisation/Flags/Flag3", "/Canvas/Customisation/ColourTab",
                             "/Canvas/Customisation/Colours/Teal", "/Canvas/Customisation/Done",
                             "/Canvas/MainMenu/NextPanel/Career"})
        press(path);
}

// Logging only: a missing bus, body, renderer or material ends it quietly and the tour goes on.
// The colour is printed as red, green, blue and alpha bytes in hex.
void MenuTour::log_bus(std::string_view mode, int level) const {
    // The colour a player sees on the bus: what its body ("MainBody") is drawn with.
    const platform::Object* bus = bus_.get();
    const platform::Object* body = bus ? bus->child("MainBody") : nullptr;
    const auto* renderer = body ? body->get_component<platform::render::MeshRenderer>() : nullptr;
    const platform::render::Material* paint = renderer ? renderer->drawn_material(0) : nullptr;
    if (!paint) return;
    const platform::Color32 c = platform::Color32::from_color(paint->color);
    info("tour: {} level {} drives {} painted #{:02X}{:02X}{:02X}{:02X}", mode, level, bus->name(), c.r, c.g,
         c.b, c.a);
}

// Must run whenever another action becomes the front one. After a press it runs in the same frame,
// so the load which that press asked for is counted only if it completes later, as wait_scene
// expects.
void MenuTour::start_next() {
    loads_at_start_ = scene_loads_;
    waited_since_ = world_.time().real_time;
}

// Looks at the direct children of the canvas and their own active flags only, so a panel hidden by
// other means, such as a zero scale, is still listed.
void MenuTour::log_panels() const {
    const platform::Object* canvas = world_.find_path("/Canvas");
    if (!canvas) return;
    std::string shown;
    for (const platform::Object* child : canvas->children()) {
        if (child->active_self()) shown += (shown.empty() ? "" : ", ") + child->name();
    }
    info("tour: panels on show: {}", shown);
}

// Drops the rest of the current run and records each level still queued in it with the given
// outcome and 0 seconds. A run of levels 3 to 5 that is locked at the hub gives three locked
// results. The wait for the home scene stays queued and the press that leads there goes in front
// of it. The queue must not be empty on entry, and home is taken by value because the caller's
// string may belong to an action that is popped here.
void MenuTour::abandon_run(std::string home, Outcome outcome) {
    using Kind = Action::Kind;
    const std::size_t run = actions_.front().run;
    while (!actions_.empty() && actions_.front().kind != Kind::leave_level) {
        if (actions_.front().kind == Kind::level_running) record(run, actions_.front().level, outcome, 0);
        actions_.pop_front();
    }
    if (!actions_.empty()) actions_.pop_front();  // leaving the level
    if (!home.empty()) actions_.push_front({Kind::press, std::move(home), {}, run, 0, 0});
    start_next();
}

// Advances the front action by one step. Breaking out of the switch means it is done and is popped
// below; returning keeps it for the next frame, or means that the branch has already rearranged
// the queue.
void MenuTour::frame() {
    if (finished()) return;
    if (ads_.frame()) {
        // The player is busy with an ad or the consent panel: the scene and level clocks wait.
        waited_since_ = world_.time().real_time;
        return;
    }
    if (actions_.empty()) return;  // the levels are played; the ads tour has a step left
    Action& action = actions_.front();
    using Kind = Action::Kind;
    switch (action.kind) {
        case Kind::wait_scene:
            // The name alone is not enough, because a replay or the next level loads the scene
            // that is already active; the raised load count shows that a load has completed since
            // this action began.
            if (scene_loads_ > loads_at_start_ && world_.active_scene_name() == action.arg &&
                !world_.scene_load_pending()) {
                info("tour: in scene \"{}\"", action.arg);
                break;
            }
            // The action stays at the front after a failure; failed_ carries the result.
            if (world_.time().real_time - waited_since_ > kSceneTimeout) {
                platform::log::error("tour: scene \"{}\" did not arrive", action.arg);
                failed_ = true;
            }
            return;
        case Kind::press:
        case Kind::press_or_go_home: {
            // While a load is pending the buttons belong to the scene that is about to be
            // replaced, so the press waits.
            if (world_.scene_load_pending()) return;
            const auto result = ui_.press(world_, action.arg);
            if (result) {
                info("tour: pressed {}", action.arg);
                log_panels();
                break;
            }
            // A plain press has no fallback, so a refusal fails the tour. For press_or_go_home a
            // refusal means a locked mode or level, which costs only this run.
            if (action.kind == Kind::press) {
                platform::log::error("tour: cannot press {}: {}", action.arg, result.reason);
                failed_ = true;
                return;
            }
            info("tour: cannot press {} ({}); going home", action.arg, result.reason);
            abandon_run(action.home_path, Outcome::locked);
            return;
        }
        case Kind::level_running:
            if (!drive_level(action)) return;
            // A level without a route has neither an ending panel nor stuck_ set, so it is not
            // replayed and goes to the branch below.
            if (ending_ != "LevelComplete" && (!ending_.empty() || stuck_) && action.attempt == 0) {
                // As a player would: replay the lost level once, driving more carefully. A level
                // stuck without a panel is replayed from the pause panel.
                const Action replay{Kind::level_running, {}, {}, action.run, action.level, 1};
                // The replay action and the scene name are copied before the pop, which destroys
                // the element that action refers to.
                const std::string scene(plan_.runs[action.run].mode->scene);
                actions_.pop_front();
                // Pushed back to front: the queue then reads replay press, scene wait, level, with
                // the pause button ahead of them all when the level was stuck.
                actions_.push_front(replay);
                actions_.push_front({Kind::wait_scene, scene, {}, replay.run, 0, 0});
                if (stuck_) {
                    actions_.push_front({Kind::press, kPausePanelReplay, {}, replay.run, 0, 0});
                    actions_.push_front({Kind::press, kPauseButton, {}, replay.run, 0, 0});
                } else {
                    actions_.push_front(
                        {Kind::press, "/Canvas/" + ending_ + "/Replay", {}, replay.run, 0, 0});
                }
                start_next();
                return;
            }
            if (ending_ != "LevelComplete") {
                // A lost level ends the run: the levels after it are not open yet. A level that
                // ended without a panel is left through the pause panel.
                const std::size_t run = action.run;
                // The level just driven already has its result, so it is popped before
                // abandon_run() would record it a second time. The next action belongs to the same
                // run, so abandon_run() still finds the right one.
                actions_.pop_front();
                if (ending_.empty()) {
                    abandon_run(kPausePanelHome, Outcome::not_reached);
                    // Goes in front of the Home press that abandon_run() has just queued, because
                    // the pause panel has to be open first.
                    actions_.push_front({Kind::press, kPauseButton, {}, run, 0, 0});
                } else {
                    abandon_run("/Canvas/" + ending_ + "/Home", Outcome::not_reached);
                }
                return;
            }
            break;
        case Kind::next_level:
        case Kind::leave_level: {
            const bool next = action.kind == Kind::next_level;
            // These actions are reached only after a win, since any other ending abandons the run,
            // so the path is "/Canvas/LevelComplete/Next" or "/Canvas/LevelComplete/Home".
            const std::string path = "/Canvas/" + ending_ + (next ? "/Next" : "/Home");
            if (!ui_.press(world_, path)) {
                platform::log::error("tour: cannot press {}", path);
                failed_ = true;
                return;
            }
            info("tour: pressed {}", path);
            break;
        }
    }
    // action refers to the element popped here and must not be used afterwards.
    actions_.pop_front();
    start_next();
}

// Returns false while the level goes on and true once this attempt is over, however it ended; the
// caller reads ending_ and stuck_ to learn how. The first call sets the level up and later ones
// look for an ending or steer. A lost or stuck first attempt is not recorded, so a replayed level
// still gives a single result.
bool MenuTour::drive_level(const Action& action) {
    const autopilot::PlayMode& mode = *plan_.runs[action.run].mode;
    // An empty driver_ means the attempt is not set up yet. Every way out after it is filled must
    // reset it, or the next level would be driven along the old route.
    if (!driver_) {
        const SceneLevels levels(world_);
        std::optional<LevelContent> content;
        // The level on show is the one whose root is active.
        for (int n = 1; n <= levels.count() && !content; ++n) {
            if (levels.root(n)->active_in_hierarchy()) content = levels.read(n);
        }
        // The level setup shows the level's content a moment after the scene starts.
        constexpr double kSetupWait = 3;
        // Once the wait is over the level goes on without content and ends below as having no
        // route.
        if (!content && world_.time().real_time - waited_since_ < kSetupWait) return false;
        // Counts attempts, so a replayed level adds two.
        ++levels_launched_;
        ending_.clear();
        stuck_ = false;
        // Game time, used for the seconds in the result; the timeouts compare real time with
        // waited_since_ instead.
        level_started_ = world_.time().time;
        info("tour: {} level {} is running", mode.label, action.level);
        // The level has set up the chosen bus by now: it is the one driven until the level ends.
        bus_.reset(world_.find_with_tag("bus"));
        log_bus(mode.label, action.level);
        // As a player does: reads the level's instructions (passenger levels show them) and
        // closes them, then the engine start brings back the sound and the driving controls.
        for (const char* button : {kInstructionsOk, kEngineStart}) {
            // A refused press is ignored here, since not every level shows both buttons.
            if (ui_.press(world_, button)) info("tour: pressed {}", button);
        }
        if (!content || content->route.size() < 2) {
            info("tour: {} level {} has no route to drive", mode.label, action.level);
            finish_level(action, Outcome::no_route);
            return true;
        }
        // geometry_of_bus() also sets front_m_, which the traffic and stop checks measure from, so
        // it has to run before the first steer_bus().
        driver_.emplace(content->route, geometry_of_bus());
        hazards_.reset(world_, content->route);
        if (action.attempt > 0) driver_->drive_carefully();
        // Whether keyboard_ is filled decides in steer_bus() how the driver's wishes reach the
        // bus.
        if (driver_kind_ == autopilot::DriverKind::keyboard) keyboard_.emplace();
    }
    // The passenger time-over panel "overtimer" is always active and shown by its scale.
    for (const char* panel : {"LevelComplete", "LevelFailed", "overtimer"}) {
        // The first panel found ends the search, so LevelComplete counts before a failure panel
        // shown in the same frame.
        if (const platform::Object* p = world_.find_path(std::string("/Canvas/") + panel);
            p && p->active_in_hierarchy() && !platform::ui::RectLayout::scaled_to_nothing(*p)) {
            ending_ = panel;
            info("tour: {} level ended with {}", mode.label, panel);
            log_panels();
            if (ending_ != "LevelComplete" && action.attempt == 0) {
                info("tour: {} level {} lost; replaying it", mode.label, action.level);
                // Without drivers, the replay's first call sets the level up afresh.
                driver_.reset();
                keyboard_.reset();
            } else {
                finish_level(action, ending_ == "LevelComplete" ? Outcome::won : Outcome::lost);
            }
            return true;
        }
    }
    // An ad or the consent panel starts this count again, because frame() moves waited_since_
    // while one is handled.
    if (world_.time().real_time - waited_since_ > kLevelTimeout) {
        if (action.attempt == 0) {
            info("tour: {} level {} did not end in {:.0f} s; replaying it", mode.label, action.level,
                 kLevelTimeout);
            stuck_ = true;
            driver_.reset();
            keyboard_.reset();
        } else {
            info("tour: {} level did not end in {:.0f} s; going home", mode.label, kLevelTimeout);
            finish_level(action, Outcome::timed_out);
        }
        return true;
    }
    steer_bus();
    return false;
}

// Records the final result of a level. The time runs from the start of the last attempt, so a lost
// first try is not included.
void MenuTour::finish_level(const Action& action, Outcome outcome) {
    driver_.reset();
    keyboard_.reset();
    if (outcome == Outcome::won) ++levels_completed_;
    record(action.run, action.level, outcome, world_.time().time - level_started_);
}

// Adds one result and logs progress against the planned number of levels. Locked and unreached
// levels were never driven, so their line leaves out the time.
void MenuTour::record(std::size_t run, int level, Outcome outcome, double seconds) {
    const LevelResult& r = results_.emplace_back(LevelResult{plan_.runs[run].mode, level, outcome, seconds});
    if (outcome == Outcome::locked || outcome == Outcome::not_reached) {
        info("play: [{}/{}] {} level {}: {}", results_.size(), plan_.level_count(), r.mode->label, r.level,
             outcome_name(outcome));
    } else {
        info("play: [{}/{}] {} level {}: {} after {:.1f} s", results_.size(), plan_.level_count(),
             r.mode->label, r.level, outcome_name(outcome), r.seconds);
    }
}

// Without must_win_all, only a lost or timed out level spoils the verdict, and locked, routeless
// or unreached ones are tolerated. With it, each recorded level must be won and the number of
// results must match the plan, so a tour that stops early does not pass.
bool MenuTour::all_won() const {
    for (const LevelResult& r : results_) {
        if (r.outcome == Outcome::lost || r.outcome == Outcome::timed_out) return false;
        if (plan_.must_win_all && r.outcome != Outcome::won) return false;
    }
    return !plan_.must_win_all || static_cast<int>(results_.size()) == plan_.level_count();
}

// Divides by the planned levels rather than the recorded ones: 3 wins in a plan of 4 give 75 even
// if the fourth was never recorded. An empty plan counts as 100, which also avoids dividing by
// zero.
double MenuTour::win_percent() const {
    const int levels = plan_.level_count();
    if (levels == 0) return 100;
    int won = 0;
    for (const LevelResult& r : results_) won += r.outcome == Outcome::won ? 1 : 0;
    return 100.0 * won / levels;
}

void MenuTour::log_summary() const {
    info("play: {:<20} {:>4} {:>4} {:>6} {:>8} {:>9} {:>7}", "mode", "won", "lost", "locked", "skipped",
         "game time", "won %");
    struct Row {
        int won = 0, lost = 0, locked = 0, skipped = 0;
        double seconds = 0;
    };
    Row all;
    const auto print = [](std::string_view name, const Row& row) {
        const int levels = row.won + row.lost + row.locked + row.skipped;
        // The share here is of recorded levels: 3 won, 1 lost and 1 skipped print as 60.0.
        info("play: {:<20} {:>4} {:>4} {:>6} {:>8} {:>7.0f} s {:>7.1f}", name, row.won, row.lost, row.locked,
             row.skipped, row.seconds, levels > 0 ? 100.0 * row.won / levels : 0.0);
    };
    for (const autopilot::PlayMode& m : autopilot::play_modes()) {
        Row row;
        bool played = false;
        for (const LevelResult& r : results_) {
            // Modes are compared by address, so the plan's runs must point at the very entries
            // that play_modes() returns.
            if (r.mode != &m) continue;
            played = true;
            row.seconds += r.seconds;
            switch (r.outcome) {
                case Outcome::won:
                    ++row.won;
                    break;
                case Outcome::lost:
                // Timed out levels share the lost column; those without a route and those not
                // reached share the skipped one.
                case Outcome::timed_out:
                    ++row.lost;
                    break;
                case Outcome::locked:
                    ++row.locked;
                    break;
                case Outcome::no_route:
                case Outcome::not_reached:
                    ++row.skipped;
                    break;
            }
        }
        if (!played) continue;
        print(m.label, row);
        all.won += row.won, all.lost += row.lost, all.locked += row.locked, all.skipped += row.skipped;
        all.seconds += row.seconds;
    }
    print("all", all);
}

// Measures the bus for the autopilot and, as a side effect, sets front_m_. The default geometry is
// returned when there is no vehicle, or when all its wheels or none of them steer, since a
// wheelbase needs both kinds.
autopilot::BusGeometry MenuTour::geometry_of_bus() {
    autopilot::BusGeometry g;
    const platform::Object* bus = bus_.get();
    const auto* vehicle = bus ? bus->get_component<platform::physics::VehicleController>() : nullptr;
    if (!vehicle) return g;
    // The axles are the mean positions of the steered and of the other wheels along the bus.
    float front = 0, rear = 0;
    int fronts = 0, rears = 0;
    for (const platform::physics::Wheel& w : vehicle->wheel_setup().wheels) {
        (w.steer ? front : rear) += w.position.z;
        ++(w.steer ? fronts : rears);
    }
    // The front lies half the box length beyond its centre: a chassis at 0.2, a box centre at 0.3
    // and a length of 11 give 6.0 m. This comes before the wheel check so that front_m_ is set
    // even if the wheelbase cannot be found.
    if (const platform::Object* chassis = bus->child("Chassis")) {
        if (const auto* box = chassis->get_component<platform::physics::BoxCollider>())
            front_m_ = chassis->transform().local_position().z + box->center().z + box->size().z / 2;
    }
    if (fronts == 0 || rears == 0) return g;
    // Steered wheels averaging 3.0 and the others averaging -2.5 give a wheelbase of 5.5 m.
    g.wheelbase_m = front / static_cast<float>(fronts) - rear / static_cast<float>(rears);
    return g;
}

// Gives the free distance in metres from the bumper to the nearest traffic, or infinity when none
// is in the box.
float MenuTour::traffic_ahead(platform::physics::PhysicsWorld& physics, const platform::Transform& bus) {
    // A driver watches the lane ahead of the bumper: a box as wide as the bus and kLookAhead long.
    const platform::Vec3 bumper = bus.position() + bus.forward() * front_m_;
    // Half extents: the box is 3.2 m wide, 2 m high and 25 m long, and its centre lies 12.5 m
    // ahead of the bumper so that it starts there.
    const platform::Vec3 half{1.6f, 1.0f, kLookAhead / 2};
    seen_colliders_.clear();
    physics.overlap_box(bumper + bus.forward() * (kLookAhead / 2), half, bus.rotation(), seen_colliders_,
                        platform::physics::kAllLayers, false);
    float nearest = std::numeric_limits<float>::infinity();
    for (const platform::physics::Collider* c : seen_colliders_) {
        const platform::Object& o = c->object();
        if (!o.compare_tag("Traffic")) continue;
        // Measured to the near end of a car about 4 m long.
        const float ahead = platform::dot(o.transform().position() - bumper, bus.forward()) - 2;
        // A car centred 10 m ahead counts as 8 m away; one centred 1 m ahead would give -1 and is
        // raised to 0.
        nearest = std::min(nearest, std::max(ahead, 0.0f));
    }
    return nearest;
}

// One control step: gathers what a driver would see, asks the autopilot for its input and hands
// that to the vehicle. Without a bus or vehicle nothing is steered, and the level ends only
// through a panel or the timeout.
void MenuTour::steer_bus() {
    platform::Object* bus = bus_.get();
    auto* vehicle = bus ? bus->get_component<platform::physics::VehicleController>() : nullptr;
    if (!vehicle) return;
    const auto& t = bus->transform();
    autopilot::Observation seen{t.position(), t.forward(), vehicle->speed_kmh()};
    seen.steer_limit_deg = vehicle->steer_limit();
    seen.dt = world_.time().delta_time;
    // Without a physics service the observation keeps its default obstacle distance.
    if (auto* physics = world_.services().physics) seen.obstacle_ahead_m = traffic_ahead(*physics, t);
    seen.stop_ahead_m = hazards_.stop_ahead(t, front_m_);
    // The keyboard driver gets the autopilot as well and turns its driving into held keys;
    // otherwise the autopilot's input is used directly.
    const platform::physics::DrivingInput input =
        keyboard_ ? keyboard_->drive(world_.time().time, seen, *driver_) : driver_->drive(seen);
    vehicle->set_input(input);
    // The frame counter moves only while debug logging is on, and every 30th such frame is traced.
    // Distances are capped at 999 so that an infinite one prints as a plain number.
    if (platform::log::enabled(platform::log::Level::debug) && ++trace_frame_ % 30 == 0) {
        platform::log::debug(
            "autopilot: at ({:.1f}, {:.1f}) facing ({:.2f}, {:.2f}) {:.1f} km/h, {:.0f} m to go, obstacle "
            "{:.0f} m, wait {:.0f} m; "
            "throttle {:.2f} brake {:.2f} steer {:.2f}{}",
            seen.position.x, seen.position.z, seen.forward.x, seen.forward.z, seen.speed_kmh,
            driver_->remaining_m(), std::min(seen.obstacle_ahead_m, 999.0f),
            std::min(seen.stop_ahead_m, 999.0f), input.throttle, input.brake, input.steer,
            keyboard_ ? held_keys_text(keyboard_->keys()) : std::string());
    }
}

}  // namespace app
