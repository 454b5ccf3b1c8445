#include "app/menu_tour.hpp"

#include "platform/core/log.hpp"

namespace app {

using platform::log::info;

namespace {
constexpr double kSceneTimeout = 60;  // seconds of real time a scene may take to arrive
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
    actions_.push_back({Kind::press, "/Canvas/Panel/Home", {}});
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
            if (!actions_.empty()) actions_.pop_front();  // the level check
            if (!actions_.empty()) actions_.pop_front();  // the gameplay scene's Home press
            actions_.push_front({Kind::press, home, {}});
            start_next();
            return;
        }
        case Kind::level_running:
            ++levels_launched_;
            info("tour: {} level is running", action.arg);
            break;
    }
    actions_.pop_front();
    start_next();
}

}  // namespace app
