#include "app/game.hpp"

#include "app/type_registration.hpp"
#include "platform/core/log.hpp"
#include "platform/store/sqlite_store.hpp"

namespace app {

using platform::log::info;

namespace {

// The ad networks' behaviour shipped in content/ads/, with the seed of the command line if given.
platform::services::AdSimulation ad_simulation(const Options& options) {
    auto simulation = platform::services::AdSimulation::load(options.content_dir / "ads" / "simulation.json");
    platform::services::AdSimulation s = simulation.value_or(platform::services::AdSimulation{});
    if (options.ad_seed) s.seed = *options.ad_seed;
    return s;
}

}  // namespace

Game::Game(std::unique_ptr<platform::KeyValueStore> store, platform::Clock& clock, const Options& options)
    : store_(std::move(store)),
      app_(platform::services::AppIdentity{}, !options.headless),
      remote_config_(world_.main_thread(), {.url = options.remote_config_url}),
      analytics_(world_.main_thread(), clock,
                 {.data_dir = options.data_dir, .upload_url = options.analytics_url}),
      runtime_(world_, clock),
      ads_(world_, runtime_, &app_, ad_simulation(options), {.allowed_folder = options.content_dir}) {
    reset_all_statics();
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
    world_.on_scene_loaded([](const platform::SceneEntry& scene) {
        info("scene \"{}\" loaded (build index {})", scene.name, scene.build_index);
    });
}

Game::~Game() {
    world_.shutdown();
}

std::unique_ptr<Game> Game::create(const Options& options, platform::Clock& clock) {
    auto scenes = platform::SceneList::load(options.content_dir / "build.json");
    if (!scenes || scenes->size() == 0) {
        platform::log::error("no scenes to play: the build list in {} is missing or empty",
                             options.content_dir.string());
        return nullptr;
    }
    auto store = platform::SqliteStore::open(options.data_dir / "progress.db");
    std::unique_ptr<Game> game(new Game(std::move(store), clock, options));
    game->world_.set_scene_list(std::move(*scenes));
    if (!game->world_.load_scene_now(*game->world_.scene_list().by_index(0))) return nullptr;
    return game;
}

}  // namespace app
