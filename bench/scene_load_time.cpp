// Scene-load time, the same program on the desktop and, from the web build, under node (the
// browser's WebAssembly engine): the 10,000-object scene of scene_bench and the largest gameplay
// scene (City Parking) as level_bench loads them, each built and torn down a number of times.
// Prints the median and the fastest load of each, in milliseconds.
//   scene_load_time [CONTENT_DIR] [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_world.hpp"
#include "game_statics.hpp"
#include "generated_scene.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_list.hpp"
#include "platform/core/world.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "platform/reflect/type_registry.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Times `load` (which returns false when the scene did not load) `runs` times, with `prepare`
// before and `teardown` after each, untimed. Prints "name: median M ms, fastest F ms (R runs)".
bool time_loads(const char* name, int runs, const std::function<void()>& prepare,
                const std::function<bool()>& load, const std::function<void()>& teardown) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = Clock::now();
        if (!load()) {
            std::fprintf(stderr, "%s: the scene did not load\n", name);
            return false;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        teardown();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s: median %.2f ms, fastest %.2f ms (%d runs)\n", name, ms[ms.size() / 2], ms.front(), runs);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : BUSGAME_CONTENT_DIR;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    platform::log::set_level(platform::log::Level::error);

    platform::TypeRegistry registry;
    registry.add<bench::Marker>("Marker");
    platform::SceneLoader loader(registry);
    const std::string text = bench::make_scene(10'000);
    std::unique_ptr<platform::World> world;
    const bool objects_loaded = time_loads(
        "10,000-object scene (1.4 MB of JSON)", runs, [&] { world = std::make_unique<platform::World>(); },
        [&] {
            auto roots = loader.build_text(*world, text, "bench");
            if (roots) world->commit_staged(*roots);
            return roots.has_value();
        },
        [&] { world.reset(); });

    const auto list = platform::SceneList::load(content / "build.json");
    const platform::SceneEntry* city = list ? list->by_name("parkingmood") : nullptr;
    if (!city) {
        std::fprintf(stderr, "no scene \"parkingmood\" in %s\n", (content / "build.json").string().c_str());
        return EXIT_FAILURE;
    }
    std::unique_ptr<app::SceneWorld> scenes;
    const bool city_loaded = time_loads(
        "City Parking scene (the largest gameplay scene)", runs,
        [&] { scenes = std::make_unique<app::SceneWorld>(*list); }, [&] { return scenes->load(*city); },
        [&] {
            scenes.reset();
            game::reset_statics();
        });
    return objects_loaded && city_loaded ? EXIT_SUCCESS : EXIT_FAILURE;
}
