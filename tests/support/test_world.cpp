/*
 * Wires the in-memory services into the world and drives it frame by frame on the fake clock.
 * Scenes are kept as text by name, and the builder set in the constructor looks the text up when
 * the world loads a scene, so a replaced text counts from the next load.
 */
#include "support/test_world.hpp"

namespace platform::test {

TestWorld::TestWorld() {
    world_.services().store = &store_;
    world_.services().audio = &audio_;
    world_.services().app = &app_;
    world_.services().input = &input_;
    render_.install(world_.services());
    world_.set_scene_builder([this](World& world, const SceneEntry& entry) {
        return loader_.build_text(world, scene_texts_[entry.name], entry.name);
    });
}

TestWorld::~TestWorld() {
    // Runs while the services that the world points to are still alive, since members are
    // destroyed after this body.
    world_.shutdown();
}

void TestWorld::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        clock_.advance(dt);
        runtime_.frame();
    }
}

void TestWorld::step_seconds(double seconds) {
    // Rounds to the nearest frame: 0.9 s gives 54 even if the division lands just below it.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    step(frames);
}

void TestWorld::add_scene(std::string_view name, std::string_view scene_json) {
    if (!world_.scene_list().by_name(name)) {
        SceneList list = world_.scene_list();
        list.add(std::string(name), {});
        world_.set_scene_list(std::move(list));
    }
    scene_texts_[std::string(name)] = scene_json;
}

bool TestWorld::load(std::string_view scene_json, std::string_view name) {
    add_scene(name, scene_json);
    return world_.load_scene_now(*world_.scene_list().by_name(name));
}

Object& TestWorld::at(std::string_view path) {
    Object* o = world_.find_path(path);
    if (!o) throw std::logic_error("no object at " + std::string(path));
    return *o;
}

}  // namespace platform::test
