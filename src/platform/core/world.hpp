#pragma once
// World: owns every object of the running game and the state scripts share: time, timed
// sequences, delayed calls, the main-thread queue, services and the scene list.
//
// Objects are created live (indexed, receiving hooks at once) or staged (built quietly while a
// scene loads, then committed together so that every on_create runs before any start).
// Destruction and scene loads asked for during a frame happen at its end (end_of_frame).
// Look-ups by name, tag and component type go through indexes.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/delayed_calls.hpp"
#include "platform/core/dispatch_lists.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/core/name_index.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random_seeds.hpp"
#include "platform/core/scene_list.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/time.hpp"

namespace platform {

class KeyValueStore;
class Input;
namespace audio {
class AudioMixer;
}
namespace services {
class AppServices;
class RemoteConfig;
class Analytics;
class PrimaryAdNetwork;
class SecondaryAdNetwork;
class PictureDownload;
}  // namespace services
namespace physics {
class PhysicsWorld;
}
namespace render {
class RenderSettings;
class MeshLibrary;
class MaterialLibrary;
}  // namespace render

// Platform services the game reaches through the world. Absent services are null.
struct Services {
    KeyValueStore* store = nullptr;
    audio::AudioMixer* audio = nullptr;
    services::AppServices* app = nullptr;
    services::RemoteConfig* remote_config = nullptr;        // remote values fetched at start-up
    services::Analytics* analytics = nullptr;               // level and diagnostic events
    services::PrimaryAdNetwork* primary_ads = nullptr;      // banners, interstitials, rewarded, app open
    services::SecondaryAdNetwork* secondary_ads = nullptr;  // video, image and rewarded placements
    services::PictureDownload* pictures = nullptr;          // house-ad picture downloads
    physics::PhysicsWorld* physics = nullptr;               // raycasts and overlaps; bodies register with it
    render::RenderSettings* render = nullptr;               // ambient, fog, sky, sun, shader globals
    render::MeshLibrary* meshes = nullptr;                  // shared meshes by name
    render::MaterialLibrary* materials = nullptr;           // shared materials by name

    Input* input = nullptr;  // keys and tilt, where the front end has them
    RandomSeeds seeds;       // of the scripts' random engines; unseeded unless the run has a seed
};

class World {
public:
    // Builds the objects of a scene as staged objects and returns their roots, or nothing if the
    // scene cannot be built (the builder logs why and discards what it staged).
    using SceneBuilder = std::function<std::optional<std::vector<Object*>>(World&, const SceneEntry&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    DelayedCalls& delayed_calls() { return delayed_calls_; }
    MainThreadQueue& main_thread() { return main_thread_; }
    Services& services() { return services_; }
    KeyValueStore& store() const;

    // --- objects -------------------------------------------------------------------------------
    Object& create_object(std::string_view name, Object* parent = nullptr);
    // Deep copy of `original` and its descendants; references inside the copy point into the copy.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    // Removes the object and its descendants at the end of this frame, or `delay` seconds of game
    // time from now (the earliest asked-for removal wins).
    void destroy(Object& object, float delay = 0);
    void destroy(Component& component);
    // Timed removals asked for and not yet due (what a script piles up by asking every frame).
    std::size_t pending_timed_removals() const { return timed_destroys_.size(); }

    // First active object with this name (a name with '/' is a path from a root).
    Object* find(std::string_view name) const;
    // Object at an absolute path "/root/child/...", active or not.
    Object* find_path(std::string_view path) const;
    // Any object with this name, active or not.
    Object* find_any(std::string_view name) const;
    Object* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const;
    template <class T>
    T* find_object_of_type() const;
    template <class T>
    void find_objects_of_type(std::vector<T*>& out) const;
    std::vector<Object*> roots() const;
    std::size_t object_count() const { return objects_.size(); }

    // --- staged building (scene loader) --------------------------------------------------------
    Object& create_staged(std::string_view name, Object* parent = nullptr);
    // Makes the staged trees live: indexes them, then runs on_create/on_enable in tree order.
    void commit_staged(std::span<Object* const> roots);
    // Deletes staged trees without calling any hook.
    void discard_staged(std::span<Object* const> roots);

    // --- scenes --------------------------------------------------------------------------------
    void set_scene_list(SceneList list) { scene_list_ = std::move(list); }
    const SceneList& scene_list() const { return scene_list_; }
    void set_scene_builder(SceneBuilder builder) { scene_builder_ = std::move(builder); }
    // Asks for a scene load at the end of the frame (the last request in a frame wins).
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    // Loads at once (program start and tests). Returns false if the scene cannot be built.
    bool load_scene_now(const SceneEntry& entry);
    int active_scene_index() const { return active_scene_index_; }
    const std::string& active_scene_name() const { return active_scene_name_; }
    bool scene_load_pending() const { return pending_scene_.has_value(); }
    // Called after each scene load with the scene's entry.
    void on_scene_loaded(std::function<void(const SceneEntry&)> listener) {
        scene_listeners_.push_back(std::move(listener));
    }

    // --- frame phases (called by Runtime) ------------------------------------------------------
    void flush_starts();
    void run_fixed_update() { dispatch_.run_fixed_update(); }
    void run_update() { dispatch_.run_update(); }
    void run_late_update() { dispatch_.run_late_update(); }
    // Deferred destruction, closing of dispatch holes, then a deferred scene load.
    void end_of_frame();
    const DispatchLists& dispatch_lists() const { return dispatch_; }

    // Destroys everything with hooks (program end).
    void shutdown();

private:
    friend class Object;
    friend class Component;

    Object& make_object(std::string_view name, Object* parent, bool live);
    void make_live(Object& object);
    void awaken_tree(Object& object);
    void activate(Component& c);
    void deactivate(Component& c);
    void set_tree_activity(Object& object);
    void destroy_now(Object& object);
    void destroy_component_now(Component& c);
    void forget_object(Object& object);
    void forget_component(Component& c);
    void drain_destroy_queues();
    void delete_tree(Object& object);
    void free_object(Object& object);  // unindexes and frees one object whose children are gone
    void rename(Object& object, std::string_view name);
    void retag(Object& object, std::string_view tag);
    void index_component(Component& c);
    void unindex_component(Component& c);
    void run_timed_destroys();
    void load_pending_scene();

    Time time_;
    Scheduler scheduler_{time_};
    DelayedCalls delayed_calls_;
    MainThreadQueue main_thread_;
    Services services_;

    std::vector<std::unique_ptr<Object>> objects_;
    NameIndex<Object, &Object::name_slot_> by_name_;
    NameIndex<Object, &Object::tag_slot_> by_tag_;
    std::unordered_map<const TypeInfo*, std::vector<Component*>> by_type_;

    DispatchLists dispatch_;
    std::vector<Component*> pending_start_;
    std::vector<Component*> starting_;
    std::vector<Object*> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    struct TimedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<TimedDestroy> timed_destroys_;

    SceneList scene_list_;
    SceneBuilder scene_builder_;
    std::optional<SceneEntry> pending_scene_;
    int active_scene_index_ = -1;
    std::string active_scene_name_;
    std::vector<std::function<void(const SceneEntry&)>> scene_listeners_;
};

template <class T>
T* World::find_object_of_type() const {
    auto it = by_type_.find(&type_info_of<T>());
    if (it == by_type_.end()) return nullptr;
    for (Component* c : it->second) {
        if (c->active_and_enabled()) return static_cast<T*>(c);
    }
    return nullptr;
}

template <class T>
void World::find_objects_of_type(std::vector<T*>& out) const {
    auto it = by_type_.find(&type_info_of<T>());
    if (it == by_type_.end()) return;
    for (Component* c : it->second) {
        if (c->active_and_enabled()) out.push_back(static_cast<T*>(c));
    }
}

}  // namespace platform
