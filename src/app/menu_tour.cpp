#include "app/menu_tour.hpp"

#include "app/level_content.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace app {

using platform::log::info;

namespace {
constexpr double kSceneTimeout = 60;   // seconds of real time a scene may take to arrive
constexpr double kLevelTimeout = 300;  // seconds a level may take to drive
constexpr float kLookAhead = 25;       // metres ahead of the bus's front watched for traffic
constexpr const char* kHome = "Home1";
constexpr const char* kHub = "selection_scene";
}  // namespace

MenuTour::MenuTour(platform::World& world, platform::ui::UiDispatcher& ui) : world_(world), ui_(ui) {
    world_.on_scene_loaded([this](const platform::SceneEntry&) { ++scene_loads_; });
    using Kind = Action::Kind;
    actions_.push_back({Kind::wait_scene, kHome, {}});
    visit_mode("Offroad Passenger",
               {"/Canvas/MoodPanel/Passenger", "/Canvas/PassengerMood/Offroad",
                "/Canvas/PassengerMood1/Level1/Button"},
               "scene 1");
    visit_mode("Challenging Mode",
               {"/Canvas/MoodPanel/Passenger", "/Canvas/PassengerMood/Challenging",
                "/Canvas/PassangerMood2/Level11/Button"},
               "scene 1");
    visit_mode(
        "City Parking",
        {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/City", "/Canvas/CityParkingMood/Level1"},
        "parkingmood");
    visit_mode("Night Parking",
               {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Night",
                "/Canvas/NightParkingLevel/Level1"},
               "parkingmood 2");
    visit_mode("Offroad Parking",
               {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Offroad",
                "/Canvas/OffroadCarParkingMood/Level1"},
               "offroadparking");
    visit_mode("Multiplayer Parking",
               {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Multiplayer",
                "/Canvas/MultiPlayerSelect/FindOpponents", "/Canvas/MultiPlayerParkingMood/Level1"},
               "parkingmood 1");
    visit_mode("Parking Challenge",
               {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Challenge",
                "/Canvas/SkyTrackLevels/Level1"},
               "parkingmood 3");
    start_next();
}

void MenuTour::visit_mode(const std::string& mode, std::vector<std::string> hub_presses,
                          const std::string& scene) {
    using Kind = Action::Kind;
    actions_.push_back({Kind::press, "/Canvas/HomePanel/Play", {}});
    actions_.push_back({Kind::wait_scene, "mainmenu", {}});
    actions_.push_back({Kind::press, "/Canvas/Carousel/Next", {}});
    actions_.push_back({Kind::press, "/Canvas/Carousel/Prev", {}});
    actions_.push_back({Kind::press, "/Canvas/Carousel/Select", {}});
    actions_.push_back({Kind::wait_scene, kHub, {}});
    for (const std::string& path : hub_presses) {
        // The panel's own Home button is the way out when a mode or level is still locked.
        const std::string panel = path.substr(0, path.find('/', std::string("/Canvas/").size()));
        actions_.push_back({Kind::press_or_go_home, path, panel + "/Home"});
    }
    actions_.push_back({Kind::wait_scene, scene, mode});
    actions_.push_back({Kind::level_running, mode, {}});
    actions_.push_back({Kind::leave_level, {}, {}});
    actions_.push_back({Kind::wait_scene, kHome, {}});
}

void MenuTour::start_next() {
    loads_at_start_ = scene_loads_;
    waited_since_ = world_.time().real_time;
}

void MenuTour::log_panels() const {
    const platform::Object* canvas = world_.find_path("/Canvas");
    if (!canvas) return;
    std::string shown;
    for (const platform::Object* child : canvas->children()) {
        if (child->active_self()) shown += (shown.empty() ? "" : ", ") + child->name();
    }
    info("tour: panels on show: {}", shown);
}

void MenuTour::frame() {
    if (finished()) return;
    Action& action = actions_.front();
    using Kind = Action::Kind;
    switch (action.kind) {
        case Kind::wait_scene:
            if (scene_loads_ > loads_at_start_ && world_.active_scene_name() == action.arg &&
                !world_.scene_load_pending()) {
                info("tour: in scene \"{}\"", action.arg);
                break;
            }
            if (world_.time().real_time - waited_since_ > kSceneTimeout) {
                platform::log::error("tour: scene \"{}\" did not arrive", action.arg);
                failed_ = true;
            }
            return;
        case Kind::press:
        case Kind::press_or_go_home: {
            if (world_.scene_load_pending()) return;
            const auto result = ui_.press(world_, action.arg);
            if (result) {
                info("tour: pressed {}", action.arg);
                log_panels();
                break;
            }
            if (action.kind == Kind::press) {
                platform::log::error("tour: cannot press {}: {}", action.arg, result.reason);
                failed_ = true;
                return;
            }
            info("tour: cannot press {} ({}); going home", action.arg, result.reason);
            const std::string home = action.home_path;
            // Skip the rest of this visit up to its level, then leave through the panel's Home button.
            while (!actions_.empty() && actions_.front().kind != Kind::level_running) actions_.pop_front();
            if (!actions_.empty()) actions_.pop_front();  // the level drive
            if (!actions_.empty()) actions_.pop_front();  // leaving the level
            actions_.push_front({Kind::press, home, {}});
            start_next();
            return;
        }
        case Kind::level_running:
            if (!drive_level(action.arg)) return;
            break;
        case Kind::leave_level: {
            // Leave through the Home button of whatever the level ended with.
            const std::string path =
                "/Canvas/" + (ending_.empty() ? std::string("Panel") : ending_) + "/Home";
            if (!ui_.press(world_, path)) {
                platform::log::error("tour: cannot leave the level through {}", path);
                failed_ = true;
                return;
            }
            info("tour: pressed {}", path);
            break;
        }
    }
    actions_.pop_front();
    start_next();
}

bool MenuTour::drive_level(const std::string& mode) {
    if (!driver_) {
        const level::LevelSetup* setup = LevelContent::setup_of(world_);
        std::optional<LevelContent> content;
        // The level on show is the one whose root is active.
        for (int n = 1; setup && n <= LevelContent::level_count(*setup) && !content; ++n) {
            auto candidate = LevelContent::read(*setup, n);
            if (candidate && candidate->root && candidate->root->active_in_hierarchy())
                content = std::move(candidate);
        }
        // The level setup shows the level's content a moment after the scene starts.
        constexpr double kSetupWait = 3;
        if (!content && world_.time().real_time - waited_since_ < kSetupWait) return false;
        ++levels_launched_;
        ending_.clear();
        info("tour: {} level is running", mode);
        if (!content || content->route.size() < 2) {
            info("tour: {} has no route to drive", mode);
            return true;
        }
        driver_.emplace(content->route);
    }
    for (const char* panel : {"LevelComplete", "LevelFailed"}) {
        if (const platform::Object* p = world_.find_path(std::string("/Canvas/") + panel);
            p && p->active_in_hierarchy()) {
            ending_ = panel;
            if (ending_ == "LevelComplete") ++levels_completed_;
            info("tour: {} level ended with {}", mode, panel);
            log_panels();
            driver_.reset();
            return true;
        }
    }
    if (world_.time().real_time - waited_since_ > kLevelTimeout) {
        info("tour: {} level did not end in {:.0f} s; going home", mode, kLevelTimeout);
        driver_.reset();
        return true;
    }
    steer_bus();
    return false;
}

void MenuTour::steer_bus() {
    platform::Object* bus = world_.find_with_tag("bus");
    auto* vehicle = bus ? bus->get_component<platform::physics::VehicleController>() : nullptr;
    if (!vehicle) return;
    const auto& t = bus->transform();
    autopilot::Observation seen{t.position(), t.forward(), vehicle->speed_kmh()};
    if (auto* physics = world_.services().physics) {
        // Look for traffic from just ahead of the front of the bus.
        platform::physics::RaycastHit hit;
        const platform::Vec3 front = t.position() + t.forward() * 7.5f + platform::Vec3{0, 0.8f, 0};
        if (physics->raycast(front, t.forward(), kLookAhead, hit) && hit.object &&
            hit.object->compare_tag("Traffic")) {
            seen.obstacle_ahead_m = hit.distance;
        }
    }
    vehicle->set_input(driver_->drive(seen));
}

}  // namespace app
