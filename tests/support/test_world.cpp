#include "support/test_world.hpp"


namespace platform::test {

TestWorld::TestWorld() {
    world_.services().store = &store_;
    world_.set_scene_builder([this](World& world, const SceneEntry& entry) {
        return loader_.build_text(world, pending_text_, entry.name);
    });
}

TestWorld::~TestWorld() { world_.shutdown(); }

void TestWorld::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        clock_.advance(dt);
        runtime_.frame();
    }
}

void TestWorld::step_seconds(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    step(frames);
}

bool TestWorld::load(std::string_view scene_json, std::string_view name) {
    pending_text_ = scene_json;
    SceneEntry entry{std::string(name), {}, 0};
    return world_.load_scene_now(entry);
}

Object& TestWorld::at(std::string_view path) {
    Object* o = world_.find_path(path);
    if (!o) throw std::logic_error("no object at " + std::string(path));
    return *o;
}

}  // namespace platform::test
