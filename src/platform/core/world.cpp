/*
 * Owns the world's objects and takes them through their lives: creation, waking, start,
 * destruction and change of scene. An object is either staged, stored but in no index and with no
 * hooks run, or live, when the name, tag and type lookups know it. Building a scene or a copy
 * stages the whole tree first and commits it afterwards, so hooks meet a finished tree. Destroying
 * only queues; end_of_frame runs the queues and then loads a requested scene. Hooks may call back
 * into almost any step here, so flags are set before a hook is called, lists are walked by index,
 * and entries of freed things are nulled instead of erased.
 */
#include "platform/core/world.hpp"

#include <cassert>

#include "platform/core/log.hpp"
#include "platform/core/tree_walk.hpp"

namespace platform {

World::World() = default;

// Without hooks: a world going out of scope just frees its objects. shutdown() is the orderly
// end with on_disable and on_destroy.
World::~World() = default;

// The services must include a store before this is called; the assert checks it in debug builds
// only.
KeyValueStore& World::store() const {
    assert(services_.store && "the world has no store");
    return *services_.store;
}

// ---------------------------------------------------------------------------------------------
// Objects

Object& World::make_object(std::string_view name, Object* parent, bool live) {
    auto owned = std::unique_ptr<Object>(new Object(*this, std::string(name)));
    Object& o = *owned;
    // The slot is the object's index in objects_, which lets free_object remove it without a
    // search.
    o.storage_slot_ = static_cast<std::int32_t>(objects_.size());
    objects_.push_back(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        // A new object takes its parent's activity, so a child created under an inactive parent
        // starts inactive. For staged trees the value is worked out again by commit_staged and
        // awaken_tree.
        o.active_in_hierarchy_ = parent->active_in_hierarchy_;
    }
    if (live) make_live(o);
    return o;
}

Object& World::create_object(std::string_view name, Object* parent) {
    return make_object(name, parent, true);
}

Object& World::create_staged(std::string_view name, Object* parent) {
    return make_object(name, parent, false);
}

// From here on lookups find the object and roots() lists it. No hook runs here; activate does
// that.
void World::make_live(Object& o) {
    o.live_ = true;
    by_name_.add(o.name_, &o);
    by_tag_.add(o.tag_, &o);
    for (auto& c : o.components_) index_component(*c);
}

void World::index_component(Component& c) {
    auto& bucket = by_type_[c.type_];
    c.type_slot_ = static_cast<std::int32_t>(bucket.size());
    bucket.push_back(&c);
}

// Removes by moving the last entry into the gap: taking A from [A, B, C] leaves [C, B], with C's
// slot now 0. The component's own slot is set to -1 last, because when it is itself the last entry
// the line before has just written its old slot back.
void World::unindex_component(Component& c) {
    if (c.type_slot_ < 0) return;
    auto& bucket = by_type_[c.type_];
    auto slot = static_cast<std::size_t>(c.type_slot_);
    bucket[slot] = bucket.back();
    bucket[slot]->type_slot_ = static_cast<std::int32_t>(slot);
    bucket.pop_back();
    c.type_slot_ = -1;
}

// The index is keyed by name, so the entry is removed under the old name before the name changes.
// A staged object is not indexed yet and only gets the new name.
void World::rename(Object& o, std::string_view name) {
    if (o.live_) by_name_.remove(o.name_, &o);
    o.name_ = name;
    if (o.live_) by_name_.add(o.name_, &o);
}

void World::retag(Object& o, std::string_view tag) {
    if (o.live_) by_tag_.remove(o.tag_, &o);
    o.tag_ = tag;
    if (o.live_) by_tag_.add(o.tag_, &o);
}

Object& World::instantiate(const Object& original, Object* parent) {
    // Stage a mirror of the tree, then copy fields with references remapped into the copy.
    RefRemap remap;
    struct Pair {
        const Object* from;
        Object* to;
    };
    std::vector<Pair> pairs;
    walk_tree(original, [&](const Object& from) {
        // Parents are visited before their children, so the parent's copy is already in the map.
        // The copied root stays without a parent until the walk is over: if `parent` lies inside
        // the original, linking earlier would make the walk reach the copy itself.
        Object* to_parent = &from == &original ? nullptr : remap.objects.at(from.parent_);
        Object& to = create_staged(from.name_, to_parent);
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.active_self_ = from.active_self_;
        to.transform_.set_local_position(from.transform_.local_position());
        to.transform_.set_local_rotation(from.transform_.local_rotation());
        to.transform_.set_local_scale(from.transform_.local_scale());
        remap.objects[&from] = &to;
        for (const auto& c : from.components_) {
            Component& copy = to.attach(c->type_->create(), *c->type_);
            copy.enabled_ = c->enabled_;
            remap.components[c.get()] = &copy;
        }
        pairs.push_back({&from, &to});
        return true;
    });
    Object& root = *pairs.front().to;
    // A second pass, because a field may refer to an object or component that the walk reaches
    // later; by now every copy is in the map. Components are paired by index, so attach must keep
    // the original's order.
    for (const auto& [from, to] : pairs) {
        for (std::size_t i = 0; i < from->components_.size(); ++i) {
            const Component& src = *from->components_[i];
            src.type_->copy_fields(src, *to->components_[i], remap);
        }
    }
    if (parent) {
        root.parent_ = parent;
        parent->children_.push_back(&root);
    }
    Object* roots[] = {&root};
    commit_staged(roots);
    return root;
}

Object& World::instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                           Object* parent) {
    // The copy is committed before it is placed, so on_create and on_enable hooks that run in it
    // still see the original's local position and rotation under the new parent. The values given
    // here are world values.
    Object& copy = instantiate(original, parent);
    copy.transform().set_position_and_rotation(position, rotation);
    return copy;
}

void World::commit_staged(std::span<Object* const> roots) {
    // All roots go live before any is awakened, so a hook in the first root can already find
    // objects of the last one by name, tag or type.
    for (Object* r : roots) {
        // The parent link may have been set directly, so a world placement cached before that must
        // not be used.
        r->transform_.mark_stale();
        walk_tree(*r, [this](Object& o) {
            make_live(o);
            return true;
        });
    }
    for (Object* r : roots) {
        r->active_in_hierarchy_ = r->active_self_ && (!r->parent_ || r->parent_->active_in_hierarchy_);
        awaken_tree(*r);
    }
}

void World::awaken_tree(Object& root) {
    // Hooks may change the tree: children are read by index, and each child's activity is worked
    // out when the walk reaches it, from its parent as it is then. Below an object that was
    // inactive or being destroyed when it was reached, everything is inactive.
    struct Frame {
        Object* object;
        std::size_t next;
        bool awake;
    };
    std::vector<Frame> stack;
    const auto enter = [&](Object& o) {
        const bool awake = o.active_in_hierarchy_ && !o.destroying_;
        // A hook may add components or switch the object off: the size is read again each time,
        // and the loop ends once the object is inactive.
        for (std::size_t i = 0; awake && i < o.components_.size() && o.active_in_hierarchy_; ++i)
            activate(*o.components_[i]);
        stack.push_back({&o, 0, awake});
    };
    enter(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.object->children_.size()) {
            stack.pop_back();
            continue;
        }
        // Refers to the object and not to its frame: entering the child pushes onto the stack,
        // which may move the frames, so `top` must not be used after that.
        const Object& parent = *top.object;
        Object& child = *parent.children_[top.next++];
        child.active_in_hierarchy_ = top.awake && child.active_self_ && parent.active_in_hierarchy_;
        enter(child);
    }
}

// Frees staged trees without any hook: their components were never created in the on_create sense,
// so they get no on_destroy either.
void World::discard_staged(std::span<Object* const> roots) {
    for (Object* r : roots) delete_tree(*r);
}

void World::activate(Component& c) {
    if (c.destroying_) return;
    if (!c.created_) {
        // Set before the hook, so that a hook which leads back here does not run on_create twice.
        c.created_ = true;
        c.on_create();
    }
    // Everything is checked again because on_create may have disabled or destroyed the component,
    // switched its object off, or already enabled it through a nested call.
    if (c.enabled_ && !c.listed_ && c.object_->active_in_hierarchy_ && !c.destroying_) {
        c.listed_ = true;
        dispatch_.add(c);
        // A component that is disabled and enabled again before its start is in this list twice;
        // flush_starts checks started_, so start still runs once.
        if (!c.started_) pending_start_.push_back(&c);
        c.on_enable();
    }
}

void World::deactivate(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    dispatch_.remove(c);
    c.on_disable();
}

// Works out activity from the top down, so each object reads a parent that is already up to date.
// Where nothing changes no hook runs, but the walk still goes on below. Staged objects only get
// the flag; their hooks wait for awaken_tree.
void World::set_tree_activity(Object& root) {
    walk_tree(root, [this](Object& o) {
        const bool active = o.active_self_ && (!o.parent_ || o.parent_->active_in_hierarchy_);
        if (active == o.active_in_hierarchy_) return true;
        o.active_in_hierarchy_ = active;
        if (!o.live_) return true;
        if (active) {
            for (std::size_t i = 0; i < o.components_.size() && o.active_in_hierarchy_; ++i)
                activate(*o.components_[i]);
        } else {
            // The object's sequences are stopped before on_disable runs.
            scheduler_.stop_owned_by(&o);
            for (std::size_t i = 0; i < o.components_.size(); ++i) deactivate(*o.components_[i]);
        }
        return true;
    });
}

void World::flush_starts() {
    // start may enable further components; they start in the same flush.
    while (!pending_start_.empty()) {
        // The batch is swapped out so that components enabled by a start land in the other list
        // and the loop's iterators stay valid. An entry disabled meanwhile is dropped; enabling it
        // again queues it anew.
        starting_.swap(pending_start_);
        for (Component* c : starting_) {
            if (c && c->listed_ && !c->started_) {
                c->started_ = true;
                c->start();
            }
        }
        starting_.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::destroy(Object& o, float delay) {
    // Queues the object at once, or after `delay` seconds of game time, which stands still at time
    // scale 0. Of several delays the earliest wins: 5 seconds asked at time 10 is due at 15, and 1
    // second asked at time 12 brings that down to 13.
    if (o.destroying_) return;
    if (delay > 0) {
        double due = time_.time + delay;
        for (auto& t : timed_destroys_) {
            if (t.object == &o) {
                t.due = std::min(t.due, due);
                return;
            }
        }
        timed_destroys_.push_back({Ref<Object>(&o), due});
        return;
    }
    o.destroying_ = true;
    o.destroy_slot_ = static_cast<std::int32_t>(destroy_queue_.size());
    destroy_queue_.push_back(&o);
}

void World::destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    component_destroy_queue_.push_back(&c);
}

void World::run_timed_destroys() {
    if (timed_destroys_.empty()) return;
    for (auto& t : timed_destroys_) {
        // The small tolerance absorbs rounding in the summed game time: a destroy due at 2.0 also
        // runs at 1.9999999995.
        if (Object* o = t.object.get(); o && time_.time >= t.due - 1e-9) destroy(*o);
    }
    std::erase_if(timed_destroys_, [](const TimedDestroy& t) { return !t.object || t.object->destroying(); });
}

void World::destroy_now(Object& o) {
    // Disable the whole tree first (on_disable), then on_destroy, then free it.
    o.destroying_ = true;
    o.active_self_ = false;
    set_tree_activity(o);
    walk_tree(o, [](Object& obj) {
        obj.destroying_ = true;
        for (std::size_t i = 0; i < obj.components_.size(); ++i) {
            Component& c = *obj.components_[i];
            c.destroying_ = true;
            // A component that never became active had no on_create, so it gets no on_destroy.
            if (c.created_) c.on_destroy();
        }
        return true;
    });
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
    delete_tree(o);
}

void World::forget_object(Object& o) {
    if (o.live_) {
        by_name_.remove(o.name_, &o);
        by_tag_.remove(o.tag_, &o);
    }
    scheduler_.stop_owned_by(&o);
    // Freed before its turn in the queue (an ancestor went first): its entry must not be visited.
    if (o.destroy_slot_ >= 0) destroy_queue_[static_cast<std::size_t>(o.destroy_slot_)] = nullptr;
    for (auto& c : o.components_) forget_component(*c);
    o.mark_destroyed();
}

void World::delete_tree(Object& root) {
    // Children first (the last child's tree before the others), so no freed object is left in a
    // parent's list. No hook runs here, so the tree holds still; the parent links lead back up.
    if (root.parent_) {
        std::erase(root.parent_->children_, &root);
        root.parent_ = nullptr;
    }
    Object* o = &root;
    // For a root with children A and B, where B has a child C, the order is C, B, A, root. The
    // parent is read before the object is freed, and the loop ends at the root because its parent
    // link was cleared above.
    for (;;) {
        while (!o->children_.empty()) o = o->children_.back();
        Object* parent = o->parent_;
        if (parent) {
            parent->children_.pop_back();
            o->parent_ = nullptr;
        }
        free_object(*o);
        if (!parent) return;
        o = parent;
    }
}

void World::free_object(Object& o) {
    forget_object(o);
    auto slot = static_cast<std::size_t>(o.storage_slot_);
    assert(slot < objects_.size() && objects_[slot].get() == &o);
    // Ownership is taken out first, so the object lives until this function returns while the last
    // object fills its slot. With five objects, freeing slot 1 moves the one in slot 4 there, so
    // storage order is not creation order.
    std::unique_ptr<Object> doomed = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->storage_slot_ = static_cast<std::int32_t>(slot);
    }
    objects_.pop_back();
    o.storage_slot_ = -1;
}

void World::forget_component(Component& c) {
    if (c.object_->live_) unindex_component(c);
    dispatch_.remove(c);
    scheduler_.stop_started_by(&c);
    delayed_calls_.cancel(&c);
    // Entries are nulled and not erased because these lists may be in the middle of a loop, whose
    // positions must hold.
    auto null_out = [&c](std::vector<Component*>& v) {
        std::replace(v.begin(), v.end(), &c, static_cast<Component*>(nullptr));
    };
    // Only a component not started yet can wait in the start lists (a whole scene's worth when
    // it is left in the frame it was loaded): the scans are skipped for all the others.
    if (!c.started_) {
        null_out(pending_start_);
        null_out(starting_);
    }
    null_out(component_destroy_queue_);
    c.mark_destroyed();
}

// Ends one component while its object lives on: on_disable if it was listed, on_destroy if it was
// created, then every list lets go of it before erasing the pointer frees it.
void World::destroy_component_now(Component& c) {
    Object& o = *c.object_;
    deactivate(c);
    if (c.created_) c.on_destroy();
    forget_component(c);
    std::erase_if(o.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::drain_destroy_queues() {
    // Hooks run during destruction may ask for more; entries freed meanwhile are nulled out.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        // Indexed loops also reach entries that hooks append during the pass. Neither queue is
        // cleared before its pass ends, so the destroy slots stay valid indexes. Components asked
        // for during the object pass are handled by another turn of the outer loop.
        for (std::size_t i = 0; i < component_destroy_queue_.size(); ++i) {
            if (Component* c = component_destroy_queue_[i]) destroy_component_now(*c);
        }
        component_destroy_queue_.clear();
        for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
            if (Object* o = destroy_queue_[i]) {
                o->destroy_slot_ = -1;
                destroy_now(*o);
            }
        }
        destroy_queue_.clear();
    }
}

void World::end_of_frame() {
    run_timed_destroys();
    drain_destroy_queues();
    dispatch_.compact();
    if (pending_scene_) load_pending_scene();
}

// ---------------------------------------------------------------------------------------------
// Finding

Object* World::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // A path without a leading slash is taken from the roots as well: "UI/Panel" is looked up
        // as "/UI/Panel". The temporary string lives until find_path returns. Only the one match
        // found is tested for activity, so an inactive match gives null.
        Object* o = find_path(name.front() == '/' ? name : std::string("/").append(name));
        return o && o->active_in_hierarchy_ ? o : nullptr;
    }
    for (Object* o : by_name_.find(name)) {
        if (o->active_in_hierarchy_ && !o->destroying_) return o;
    }
    return nullptr;
}

// Unlike find, this also returns inactive objects, and it takes the name whole, never as a path.
Object* World::find_any(std::string_view name) const {
    for (Object* o : by_name_.find(name)) {
        if (!o->destroying_) return o;
    }
    return nullptr;
}

Object* World::find_path(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    // Several roots may share a name, so the rest of the path is tried under each until one has
    // it. For "/A/B/C" the root name is "A" and the rest is "B/C". Inactive objects count here.
    for (Object* o : by_name_.find(root_name)) {
        if (o->parent_ || o->destroying_) continue;
        if (slash == std::string_view::npos) return o;
        if (Object* found = o->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* World::find_with_tag(std::string_view tag) const {
    for (Object* o : by_tag_.find(tag)) {
        if (o->active_in_hierarchy_ && !o->destroying_) return o;
    }
    return nullptr;
}

void World::find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const {
    for (Object* o : by_tag_.find(tag)) {
        if (o->active_in_hierarchy_ && !o->destroying_) out.push_back(o);
    }
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (const auto& o : objects_) {
        // Staged roots are left out, which is what keeps load_scene_now from destroying the new
        // scene it has just built beside the old one.
        if (!o->parent_ && o->live_) out.push_back(o.get());
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::load_scene(std::string_view name) {
    // Only notes the request; end_of_frame does the loading. A later request in the same frame
    // replaces an earlier one, while an unknown name leaves the earlier one standing.
    if (const SceneEntry* e = scene_list_.by_name(name)) {
        pending_scene_ = *e;
    } else {
        log::error("scene \"{}\" is not in the build list", name);
    }
}

void World::load_scene(int build_index) {
    if (const SceneEntry* e = scene_list_.by_index(build_index)) {
        pending_scene_ = *e;
    } else {
        log::error("no scene at build index {}", build_index);
    }
}

void World::load_pending_scene() {
    SceneEntry entry = std::move(*pending_scene_);
    // Cleared before the load, so that a scene requested by a hook or listener during it is kept
    // for the next end_of_frame.
    pending_scene_.reset();
    load_scene_now(entry);
}

bool World::load_scene_now(const SceneEntry& entry) {
    assert(scene_builder_ && "the world has no scene builder");
    // Build the new scene first: if it fails, the current scene stays as it is.
    std::optional<std::vector<Object*>> staged = scene_builder_(*this, entry);
    if (!staged) {
        log::error("scene \"{}\" could not be loaded; staying in \"{}\"", entry.name, active_scene_name_);
        return false;
    }
    // The old scene is destroyed completely, hooks included, before the new one wakes. Delayed
    // destroys are dropped, also those of persistent objects.
    for (Object* root : roots()) {
        if (!root->persistent_) destroy(*root);
    }
    timed_destroys_.clear();
    drain_destroy_queues();
    // Set before the commit, so hooks of the new scene already see its name and index. Listeners
    // are called after those hooks, but the new components' start waits for flush_starts.
    active_scene_index_ = entry.build_index;
    active_scene_name_ = entry.name;
    commit_staged(*staged);
    for (auto& listener : scene_listeners_) listener(entry);
    return true;
}

void World::shutdown() {
    // Persistent roots go too, unlike in a scene change. The objects are only queued here;
    // end_of_frame runs their hooks and frees them.
    for (Object* root : roots()) destroy(*root);
    end_of_frame();
}

}  // namespace platform
