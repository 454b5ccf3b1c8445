#pragma once
// SceneWorld: a world that builds the game's scenes without running the game: it has the
// game's types and the services components use when they are created (an in-memory store,
// silent audio, app services, the render model), but no physics and no frame loop. The map
// command reads levels from one; the benchmarks time scene loads in one.
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/recording_backend.hpp"
#include "platform/core/scene_list.hpp"
#include "platform/core/world.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/render/render_model.hpp"
#include "platform/services/app_services.hpp"
#include "platform/store/memory_store.hpp"

namespace app {

class SceneWorld {
public:
    explicit SceneWorld(platform::SceneList scenes);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    platform::World& world() { return world_; }
    // Builds the scene and makes it the world's scene (creation hooks run, no frame does);
    // false, with the problems logged, when it cannot be built.
    bool load(const platform::SceneEntry& entry) { return world_.load_scene_now(entry); }

private:
    platform::MemoryStore store_;
    platform::audio::RecordingBackend silent_;
    platform::audio::AudioMixer audio_{silent_};
    platform::services::AppServices app_{platform::services::AppIdentity{}, false};
    platform::render::RenderModel render_;
    platform::TypeRegistry registry_;
    platform::SceneLoader loader_{registry_};
    platform::World world_;
};

}  // namespace app
