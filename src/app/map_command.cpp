/*
 * Draws one level of a scene to a PNG file from the command line. The steps depend on each other:
 * the build list gives the scene entry, the loaded scene gives its levels, and the checked level
 * number gives the content that LevelMap draws. A failed check goes through map_failed, which
 * prints one line and supplies the failing exit code.
 */
#include "app/map_command.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "app/level_map.hpp"
#include "app/scene_levels.hpp"
#include "app/scene_world.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_list.hpp"

namespace app {

namespace {

// A scene by its build-list name ("parkingmood 2") or its file name without ".json".
const platform::SceneEntry* find_scene(const platform::SceneList& scenes, const std::string& name) {
    // A build-list name wins over a file name; among equal file stems the first entry is taken.
    if (const auto* entry = scenes.by_name(name)) return entry;
    for (const auto& entry : scenes.entries()) {
        if (entry.file.stem() == name) return &entry;
    }
    return nullptr;
}

int map_failed(const std::string& message) {
    fmt::print(stderr, "busgame map: {}\n", message);
    return EXIT_FAILURE;
}

}  // namespace

int run_map_command(const std::filesystem::path& content_dir, const MapRequest& request) {
    auto scenes = platform::SceneList::load(content_dir / "build.json");
    if (!scenes) return map_failed(fmt::format("cannot read the build list in {}", content_dir.string()));
    const platform::SceneEntry* entry = find_scene(*scenes, request.scene);
    if (!entry) {
        std::string names;
        for (const auto& e : scenes->entries()) names += (names.empty() ? "\"" : ", \"") + e.name + "\"";
        return map_failed(fmt::format("unknown scene \"{}\"; the build list has {}", request.scene, names));
    }
    // Copied because entry points into the list, which the next line moves into the SceneWorld.
    const platform::SceneEntry chosen = *entry;
    SceneWorld scene(std::move(*scenes));
    if (!scene.load(chosen)) return map_failed(fmt::format("scene \"{}\" did not load", chosen.name));
    const SceneLevels levels(scene.world());
    const int count = levels.count();
    if (count == 0) return map_failed(fmt::format("scene \"{}\" has no levels", chosen.name));
    // Levels count from 1, so with a count of 5 both 0 and 6 are refused here, before root and
    // read use the number.
    if (request.level < 1 || request.level > count) {
        return map_failed(fmt::format("scene \"{}\" has levels 1 to {}; there is no level {}", chosen.name,
                                      count, request.level));
    }
    // Shown as the level setup shows it, so that its renderers have made their meshes.
    levels.root(request.level)->set_active(true);
    // Read only after the root above is active, since the meshes behind the drawn shapes appear
    // with it.
    const auto level = levels.read(request.level);
    if (!LevelMap(*level).draw(request.size).write_png(request.out)) {
        return map_failed(fmt::format("cannot write {}", request.out.string()));
    }
    fmt::print("map of \"{}\" level {} written to {}\n", chosen.name, request.level, request.out.string());
    return EXIT_SUCCESS;
}

}  // namespace app
