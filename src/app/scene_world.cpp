/*
 * Wires a world to its services, component types and scene builder before a scene is loaded, and
 * shuts it down again.
 */
#include "app/scene_world.hpp"

#include "app/type_registration.hpp"
#include "game_statics.hpp"

namespace app {

SceneWorld::SceneWorld(platform::SceneList scenes) {
    game::reset_statics();
    register_all_types(registry_);
    // The services keep plain pointers to members declared before world_, which are therefore
    // destroyed after it.
    world_.services().store = &store_;
    world_.services().audio = &audio_;
    world_.services().app = &app_;
    render_.install(world_.services());
    world_.set_scene_builder(loader_.builder());
    world_.set_scene_list(std::move(scenes));
}

SceneWorld::~SceneWorld() {
    world_.shutdown();
    game::reset_statics();
}

}  // namespace app
