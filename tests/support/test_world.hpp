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
#include "platform/ui/ui_dispatcher.hpp"
#include "support/pump_until.hpp"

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

    // Steps frames until `done` holds, for at most `timeout` of real time (see pump_until).
    template <class Done>
    bool step_until(Done done, std::chrono::milliseconds timeout = kPumpTimeout) {
        return pump_until(
            done, [this] { step(); }, timeout);
    }

    // Presses the control on the object at `path` as a tap on it would, or says why it cannot
    // (UiDispatcher::press); check_press only tells.
    ui::PressResult press(std::string_view path) { return ui_.press(world_, path); }
    ui::PressResult check_press(std::string_view path) { return ui_.check_press(world_, path); }
    // The dispatcher those presses go through; a test that taps or types adds it as a system.
    ui::UiDispatcher& ui() { return ui_; }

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
    ui::UiDispatcher ui_;
    std::unordered_map<std::string, std::string> scene_texts_;
};

}  // namespace platform::test
