#pragma once
// Object: a node of the scene tree. It has a name, a tag, a layer, an active flag, a parent and
// children, a Transform and the components it owns. The World owns every object; objects are
// made and destroyed only through it. An object is active in the hierarchy when it and all its
// parents are active; only then do its components receive hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tree_walk.hpp"
#include "platform/reflect/type_info.hpp"

namespace platform {

class World;

class Object : public Trackable {
public:
    ~Object();

    const std::string& name() const { return name_; }
    void set_name(std::string_view name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string_view tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // A persistent root object survives scene loads.
    bool persistent() const { return persistent_; }
    void set_persistent(bool persistent);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parents (nullptr: to the root), keeping the world placement unless told otherwise.
    void set_parent(Object* parent, bool keep_world_placement = true);
    Object* child(std::string_view name) const;
    // Descendant by relative path "a/b/c"; nullptr if any step is missing.
    Object* find(std::string_view path) const;
    // Absolute path "/root/child" in the scene tree.
    std::string path() const;
    bool is_descendant_of(const Object& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    // Destruction was asked for; the object goes away at the end of the frame.
    bool destroying() const { return destroying_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks some component of this object overrides (a removed component's stay counted),
    // so that a caller of a hook can pass over objects in which nothing has it.
    HookMask component_hooks() const { return component_hooks_; }
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    template <class T, class... Args>
    T& add_component(Args&&... args);
    // Adds a component of a type known only at run time (scene loading).
    Component& add_component(const TypeInfo& type);

private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);

    Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);
    // Recomputes activity below this object after a change; calls hooks when live.
    void refresh_activity();
    // Calls on_parent_changed on the components of this object and its descendants.
    void notify_parent_changed();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool persistent_ = false;
    bool live_ = false;  // indexed in the world and receiving hooks (false while a scene is being built)
    bool destroying_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    HookMask component_hooks_ = 0;

    // Positions in the world's storage and indexes, for constant-time removal.
    std::int32_t storage_slot_ = -1;
    std::int32_t name_slot_ = -1;
    std::int32_t tag_slot_ = -1;
    std::int32_t destroy_slot_ = -1;  // in the world's destroy queue, while it waits there
};

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    T* found = nullptr;
    walk_tree(*this, [&](const Object& o) {
        if (found || (!include_inactive && !o.active_in_hierarchy_)) return false;
        found = o.get_component<T>();
        return !found;
    });
    return found;
}

template <class T>
void Object::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    walk_tree(*this, [&](const Object& o) {
        if (!include_inactive && !o.active_in_hierarchy_) return false;
        for (const auto& c : o.components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return true;
    });
}

template <class T, class... Args>
T& Object::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component), type_info_of<T>());
    return added;
}

}  // namespace platform
