/*
 * Assembles the program and starts its first scene. Game::create checks the build list and the ad
 * settings before it opens the save store, then constructs the game, gives the world its scene
 * list and loads entry 0. The constructor connects the services, scene builder and systems to the
 * world, all of which must be in place before that first load. The world holds plain pointers to
 * members of Game, so the game has to stay where it was built.
 */
#include "app/game.hpp"

#include "app/save_store.hpp"
#include "app/type_registration.hpp"
#include "game_statics.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/scene_picker.hpp"

namespace app {

using platform::log::info;

namespace {

platform::RandomSeeds seeds_of(const Options& options) {
    return options.seed ? platform::RandomSeeds(*options.seed) : platform::RandomSeeds();
}

// The ad networks' behaviour: the file of the command line, else the one shipped in
// content/ads/ (whose absence leaves the built-in behaviour). The seed is --ad-seed's, else one
// made from --seed, else the file's. Null when the file the command line names cannot be read.
std::optional<platform::services::AdSimulation> ad_simulation(const Options& options) {
    using platform::services::AdSimulation;
    std::optional<AdSimulation> s;
    if (!options.ad_settings.empty()) {
        s = AdSimulation::load(options.ad_settings);
        // A file named on the command line has to load, and create() gives up without it; the
        // shipped file below may fail to load and is replaced by defaults.
        if (!s) return std::nullopt;
        info("ad networks simulated as {} says", options.ad_settings.string());
    } else {
        s = AdSimulation::load(options.content_dir / "ads" / "simulation.json").value_or(AdSimulation{});
    }
    if (options.ad_seed) {
        s->seed = *options.ad_seed;
    } else if (options.seed) {
        // Derived under a name of its own, so --seed fixes the ad networks' seed as well.
        s->seed = seeds_of(options).seed_for("ad networks");
    }
    return s;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list. The
// world must therefore stay declared before the services that take its main-thread queue, and the
// runtime before the ads.
Game::Game(std::unique_ptr<platform::KeyValueStore> store, platform::Clock& clock, const Options& options,
           const platform::services::AdSimulation& ad_simulation)
    : store_(std::move(store)),
      app_(platform::services::AppIdentity{}, !options.headless),
      remote_config_(world_.main_thread(), {.url = options.remote_config_url}),
      analytics_(world_.main_thread(), clock,
                 {.data_dir = options.data_dir, .upload_url = options.analytics_url}),
      runtime_(world_, clock),
      ads_(world_, runtime_, &app_, ad_simulation, {.allowed_folder = options.content_dir}) {
    // Resetting comes before seeding, so that the seeds are applied to fresh statics, and both
    // come before create() loads a scene.
    game::reset_statics();
    world_.services().seeds = seeds_of(options);
    game::seed_statics(world_.services().seeds);
    // The loader holds a reference to this registry, so the types have to be registered before the
    // first scene is built.
    register_all_types(registry_);
    app_.set_display_dpi(options.display_dpi);
    world_.services().store = store_.get();
    world_.services().audio = &audio_;
    world_.services().app = &app_;
    world_.services().remote_config = &remote_config_;
    world_.services().analytics = &analytics_;
    world_.services().input = &input_;
    render_.install(world_.services());
    world_.set_scene_builder(loader_.builder());
    runtime_.add_system(physics_);
    runtime_.add_system(ui_);
    // A tap the UI does not take goes into the 3D scene (a tappable billboard, say).
    ui_.set_world_tap([this](platform::World& world, platform::Vec2 point) {
        // The screen size is read at each tap rather than captured, so a resized window is taken
        // into account.
        platform::physics::tap_scene(world, point, ui_.screen_size());
    });
    world_.on_scene_loaded([](const platform::SceneEntry& scene) {
        info("scene \"{}\" loaded (build index {})", scene.name, scene.build_index);
    });
}

Game::~Game() {
    // The body runs before any member is destroyed, so the services the world points to still
    // exist during its shutdown.
    world_.shutdown();
}

std::unique_ptr<Game> Game::create(const Options& options, platform::Clock& clock) {
    auto scenes = platform::SceneList::load(options.content_dir / "build.json");
    // Refusing an empty list here is what allows entry 0 to be dereferenced below.
    if (!scenes || scenes->size() == 0) {
        platform::log::error("no scenes to play: the build list in {} is missing or empty",
                             options.content_dir.string());
        return nullptr;
    }
    platform::log::info("content from {}", options.content_dir.string());
    const auto simulation = ad_simulation(options);
    if (!simulation) {
        platform::log::error("no ads to simulate: the ad settings {} cannot be read",
                             options.ad_settings.string());
        return nullptr;
    }
    auto store = open_save_store(options.data_dir);
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<Game> game(new Game(std::move(store), clock, options, *simulation));
    // The list is moved into the world, so `scenes` is spent from here on and the first entry is
    // read back from the world.
    game->world_.set_scene_list(std::move(*scenes));
    if (!game->world_.load_scene_now(*game->world_.scene_list().by_index(0))) return nullptr;
    return game;
}

}  // namespace app
