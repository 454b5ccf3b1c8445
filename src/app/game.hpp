#pragma once
// Game: the assembled program. Owns the save store, the type registry, the scene loader, the
// world, its physics and its runtime, the remote-configuration and analytics services, and
// loads the first scene of the build list.
#include <memory>

#include "app/options.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/recording_backend.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/render/render_model.hpp"
#include "platform/services/ad_services.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/remote_config.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace app {

class Game {
public:
    // Builds the game over `clock`; returns nullptr (with the reason logged) when the content
    // cannot be read or the first scene cannot be built.
    static std::unique_ptr<Game> create(const Options& options, platform::Clock& clock);

    platform::World& world() { return world_; }
    platform::Runtime& runtime() { return runtime_; }
    platform::KeyValueStore& store() { return *store_; }
    platform::services::AppServices& app() { return app_; }
    platform::ui::UiDispatcher& ui() { return ui_; }
    // Sound: silent until a front end plugs its output in with set_backend.
    platform::audio::AudioMixer& audio() { return audio_; }
    platform::physics::PhysicsWorld& physics() { return physics_; }
    // Keys and tilt for the scripts; the desktop front end reports them.
    platform::Input& input() { return input_; }
    platform::services::AdServices& ads() { return ads_; }

    ~Game();

private:
    Game(std::unique_ptr<platform::KeyValueStore> store, platform::Clock& clock, const Options& options,
         const platform::services::AdSimulation& ad_simulation);

    std::unique_ptr<platform::KeyValueStore> store_;
    platform::audio::RecordingBackend silent_audio_;
    platform::audio::AudioMixer audio_{silent_audio_};
    platform::services::AppServices app_;
    platform::render::RenderModel render_;
    platform::TypeRegistry registry_;
    platform::SceneLoader loader_{registry_};
    platform::World world_;
    platform::Input input_{world_.time()};
    platform::physics::PhysicsWorld physics_{world_};  // before any scene loads, after the world
    // After the world: they post completions to its main-thread queue, and stop before it goes.
    platform::services::RemoteConfig remote_config_;
    platform::services::Analytics analytics_;
    platform::ui::UiDispatcher ui_;
    platform::Runtime runtime_;
    // After the runtime: the ad screen joins it as a system.
    platform::services::AdServices ads_;
};

}  // namespace app
