#pragma once
// TestWorld: a world on the fake clock with an in-memory store, for game-logic tests.
// Build a scene in code or load one from JSON, step frames, and read the store.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/recording_backend.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/render/render_model.hpp"
#include "platform/services/app_services.hpp"
#include "platform/store/memory_store.hpp"

namespace platform::test {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld();
    ~TestWorld();

    World& world() { return world_; }
    MemoryStore& store() { return store_; }
    audio::AudioMixer& audio() { return audio_; }
    audio::RecordingBackend& sound() { return sound_; }
    services::AppServices& app() { return app_; }
    render::RenderModel& render() { return render_; }
    TypeRegistry& registry() { return registry_; }
    FakeClock& clock() { return clock_; }
    Input& input() { return input_; }
    Runtime& runtime() { return runtime_; }

    // Runs `frames` frames of `dt` seconds of real time each.
    void step(int frames = 1, double dt = kFrame);
    // Runs frames of kFrame until `seconds` of real time have passed.
    void step_seconds(double seconds);

    // Adds a scene given as JSON text to the build list (next build index), or replaces the
    // text of a scene already listed.
    void add_scene(std::string_view name, std::string_view scene_json);
    // Builds a scene from JSON text and makes it the world's scene at once (like a scene load).
    // Returns false when the scene has errors (they are logged).
    bool load(std::string_view scene_json, std::string_view name = "test");

    // The object at an absolute path; throws (failing the test) when absent.
    Object& at(std::string_view path);
    template <class T>
    T& component(std::string_view path) {
        T* c = at(path).get_component<T>();
        if (!c) throw std::logic_error("no such component at " + std::string(path));
        return *c;
    }

private:
    FakeClock clock_;
    MemoryStore store_;
    audio::RecordingBackend sound_;
    audio::AudioMixer audio_{sound_};
    services::AppServices app_{services::AppIdentity{}, false};
    render::RenderModel render_;
    TypeRegistry registry_;
    SceneLoader loader_{registry_};
    World world_;
    Input input_{world_.time()};
    Runtime runtime_{world_, clock_};
    std::unordered_map<std::string, std::string> scene_texts_;
};

}  // namespace platform::test
