// Scene files: any bytes given to the scene loader either build a scene, which then runs a few
// frames with physics and UI dispatch as a loaded scene would, or are refused with the problems
// logged. Never a crash, a leak or undefined behaviour, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/type_registration.hpp"
#include "game_statics.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/recording_backend.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "platform/render/render_model.hpp"
#include "platform/services/app_services.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace {

constexpr int kFrames = 3;

// Registering every type takes longer than most inputs: done once for the whole run.
const platform::SceneLoader& loader() {
    static platform::TypeRegistry registry = [] {
        platform::TypeRegistry r;
        app::register_all_types(r);
        return r;
    }();
    static const platform::SceneLoader scene_loader{registry};
    return scene_loader;
}

// The game's world and services, as the program assembles them, minus the network services.
struct PlayWorld {
    PlayWorld() {
        game::reset_statics();
        world.services().store = &store;
        world.services().audio = &audio;
        world.services().app = &app;
        render.install(world.services());
        runtime.add_system(physics);
        runtime.add_system(ui);
    }
    ~PlayWorld() {
        world.shutdown();
        game::reset_statics();
    }

    platform::MemoryStore store;
    platform::audio::RecordingBackend silent;
    platform::audio::AudioMixer audio{silent};
    platform::services::AppServices app{platform::services::AppIdentity{}, false};
    platform::render::RenderModel render;
    platform::World world;
    platform::physics::PhysicsWorld physics{world};
    platform::ui::UiDispatcher ui;
    platform::FakeClock clock;
    platform::Runtime runtime{world, clock};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayWorld play;
    auto roots = loader().build_text(play.world, text, "fuzz");
    if (!roots) return 0;
    play.world.commit_staged(*roots);
    for (int i = 0; i < kFrames; ++i) {
        play.clock.advance(1.0 / 60.0);
        play.runtime.frame();
    }
    return 0;
}
