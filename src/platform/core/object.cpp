/*
 * Changes one node of the scene tree and keeps both ends of a parent link in step. Setting a name,
 * tag, layer or active flag to its present value does nothing; otherwise names, tags and activity
 * go on to the World, activity only after the new flag or link is in place. Until live_ is set,
 * components are just stored and parent changes call no hooks.
 */
#include "platform/core/object.hpp"

#include <cassert>

#include "platform/core/world.hpp"

namespace platform {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::set_name(std::string_view name) {
    if (name_ == name) return;
    world_.rename(*this, name);
}

void Object::set_tag(std::string_view tag) {
    if (tag_ == tag) return;
    world_.retag(*this, tag);
}

void Object::set_layer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    transform_.file_watches();
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_.set_tree_activity(*this);
}

void Object::set_persistent(bool persistent) {
    // Only root objects survive loads: a persistent child is moved to the root, as players of
    // a scene expect its managers to outlive it.
    if (persistent && parent_) set_parent(nullptr);
    persistent_ = persistent;
}

void Object::set_parent(Object* parent, bool keep_world_placement) {
    // Refuses a parent inside this object's own subtree: with A above B, putting A under B would
    // close a loop and the walks up parent_ would never end.
    if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
    // Read while the old parent still applies; after the relink the same calls would answer for
    // the new one.
    Vec3 position = transform_.position();
    Quat rotation = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Only roots may be persistent, so gaining a parent drops the flag.
        persistent_ = false;
    }
    transform_.mark_stale();
    if (keep_world_placement) transform_.set_position_and_rotation(position, rotation);
    world_.set_tree_activity(*this);
    if (live_) notify_parent_changed();
}

void Object::notify_parent_changed() {
    // Hooks may change the tree; the walk and this loop go by index.
    walk_tree(*this, [](Object& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->on_parent_changed();
        return true;
    });
}

Object* Object::child(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

// Empty steps are skipped, so "a//b/" finds the same object as "a/b", and an empty path gives this
// object itself.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        if (!step.empty()) at = at->child(step);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    // Sized first, then filled from the end: one allocation, however deep the object is.
    std::size_t size = 0;
    for (const Object* o = this; o; o = o->parent_) size += 1 + o->name_.size();
    // Prefilled with slashes, so only names are written: for "bc" under "a" the size is 5, "bc"
    // goes to 3, "a" to 1, giving "/a/bc".
    std::string path(size, '/');
    for (const Object* o = this; o; o = o->parent_) {
        size -= o->name_.size();
        path.replace(size, o->name_.size(), o->name_);
        --size;
    }
    return path;
}

bool Object::is_descendant_of(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Component& Object::add_component(const TypeInfo& type) {
    assert(type.create && "type has no factory");
    return attach(type.create(), type);
}

Component& Object::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    // Refers to the component itself, not the pointer, so it stays valid after the move below.
    Component& c = *component;
    c.object_ = this;
    c.type_ = &type;
    c.hooks_ = type.hooks;
    component_hooks_ |= type.hooks;
    components_.push_back(std::move(component));
    if (live_) {
        world_.index_component(c);
        if (active_in_hierarchy_) world_.activate(c);
    }
    return c;
}

}  // namespace platform
