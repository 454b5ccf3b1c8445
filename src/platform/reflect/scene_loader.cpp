/*
 * Builds a scene from JSON text in one pass over the object tree, then connects the references.
 * SceneLoader reads and parses the text and hands the root value to a Builder made for that one
 * build. The Builder creates staged objects parent first, fills in their fields and components,
 * and collects errors in a shared context instead of stopping at the first. References wait until
 * the whole tree exists, so an object may name one that comes later in the file. Any error
 * discards all the staged roots, so the caller gets a whole scene or nothing.
 */
#include "platform/reflect/scene_loader.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

namespace platform {

namespace {

// The keys of an object entry, in the order their values are applied.
enum class ObjectKey {
    name,
    tag,
    layer,
    active,
    persistent,
    position,
    rotation,
    euler,
    scale,
    components,
    children
};
// Must list the keys in the order of ObjectKey: gather uses a key's position here as its index in
// Members, and read_object_fields turns the enum value back into the name.
constexpr std::array<std::string_view, 11> kObjectKeys = {"name",       "tag",        "layer",    "active",
                                                          "persistent", "position",   "rotation", "euler",
                                                          "scale",      "components", "children"};

class Builder {
public:
    Builder(World& world, const TypeRegistry& registry, std::string origin)
        : world_(world), registry_(registry), ctx_(JsonReadContext::Mode::strict, std::move(origin)) {
        // The callback holds this, so a Builder must stay where it was constructed while the
        // context is in use.
        ctx_.resolve_object = [this](std::string_view path) { return resolve(path); };
    }

    std::optional<std::vector<Object*>> build(const JsonValue& doc) {
        // Both lookups may run before the object check, because find_member returns nothing for a
        // value that is not an object.
        const auto format = json_value::find_member(doc, "format");
        const auto objects = json_value::find_member(doc, "objects");
        if (!doc.is_object()) {
            ctx_.error("a scene file is a JSON object");
        } else if (!format || !format->is_number() ||
                   format->get_double().value_unsafe() != SceneLoader::kFormat) {
            // A missing format is reported as 0. The comparison above is made on doubles, so 1.0
            // is accepted like 1.
            ctx_.error("scene format " + (format ? json_value::dump(*format) : std::string("0")) +
                       " is not the supported format " + std::to_string(SceneLoader::kFormat));
        } else if (!objects || !objects->is_array()) {
            ctx_.error("\"objects\" must be an array");
        } else {
            for (const JsonValue entry : json_value::elements_of(*objects)) build_object(entry, nullptr, 1);
            // Has to follow the loop: only now does every object a path may name exist. Its
            // failures count in the check below.
            ctx_.resolve_deferred();
        }
        if (!ctx_.failed()) return std::move(roots_);
        report();
        world_.discard_staged(roots_);
        return std::nullopt;
    }

private:
    using Members = std::array<std::optional<JsonValue>, kObjectKeys.size()>;

    // `depth` counts the object itself: roots are at depth 1.
    void build_object(const JsonValue& entry, Object* parent, std::size_t depth) {
        Members members;
        const bool all_known = entry.is_object() && gather(entry, members);
        const auto& name = members[static_cast<std::size_t>(ObjectKey::name)];
        if (!entry.is_object() || !name || !name->is_string()) {
            // There is no object to name yet, so the subject is put together by hand: "/Canvas/?"
            // under a parent Canvas, "/?" for a root. The entry's components and children are then
            // skipped.
            ctx_.set_subject("object " + (parent ? parent->path() + "/" : std::string("/")) + "?");
            ctx_.error("an object needs a \"name\" text");
            return;
        }
        Object& o = world_.create_staged(name->get_string().value_unsafe(), parent);
        // Only roots are listed, in file order; children are reached through their parents.
        if (!parent) roots_.push_back(&o);
        ctx_.set_subject(o);
        // Reported only after the object exists and is the subject, so that the errors carry its
        // path.
        if (!all_known) report_unknown_keys(entry);
        read_object_fields(members, o);

        if (const auto& comps = members[static_cast<std::size_t>(ObjectKey::components)]) {
            if (!comps->is_array()) {
                ctx_.error("\"components\" must be an array");
            } else {
                for (const JsonValue c : json_value::elements_of(*comps)) build_component(c, o);
            }
        }
        if (const auto& children = members[static_cast<std::size_t>(ObjectKey::children)]) {
            // Building components moved the subject to one of them; errors about the children
            // belong to the object again.
            ctx_.set_subject(o);
            if (!children->is_array()) {
                ctx_.error("\"children\" must be an array");
            } else if (depth >= SceneLoader::kMaxDepth && json_value::array_size(*children) > 0) {
                // An object at depth 256 may still have an empty "children" array, but a child
                // would be at depth 257. This limit also bounds the recursion of build_object.
                ctx_.error("objects are nested deeper than " + std::to_string(SceneLoader::kMaxDepth) +
                           " levels");
            } else {
                for (const JsonValue c : json_value::elements_of(*children)) build_object(c, &o, depth + 1);
            }
        }
    }

    // Files each member of an object entry under its key (a repeated key: the last one); false
    // when some key is not an object key.
    static bool gather(const JsonValue& entry, Members& members) {
        bool all_known = true;
        for (auto member : json_value::members_of(entry)) {
            const auto key = std::find(kObjectKeys.begin(), kObjectKeys.end(), member.key);
            if (key == kObjectKeys.end()) {
                all_known = false;
            } else {
                // A later duplicate overwrites the earlier value, the same choice find_member
                // makes.
                members[static_cast<std::size_t>(key - kObjectKeys.begin())] = member.value;
            }
        }
        return all_known;
    }

    // A second pass over the entry, needed only when gather met an unknown key. Sorting puts
    // repeats side by side for std::unique, so a key written twice gives one error, and the errors
    // come in a fixed order.
    void report_unknown_keys(const JsonValue& entry) {
        std::vector<std::string_view> unknown;
        for (auto member : json_value::members_of(entry)) {
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), member.key) == kObjectKeys.end())
                unknown.push_back(member.key);
        }
        std::sort(unknown.begin(), unknown.end());
        unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
        for (std::string_view key : unknown) ctx_.error("unknown object key \"" + std::string(key) + "\"");
    }

    void read_object_fields(const Members& members, Object& o) {
        // Returns whether the key is present, not whether its value was good; a bad value is left
        // to the context's errors. The pushed field name puts the key into those errors and must
        // be popped again before the next read.
        auto read = [&](ObjectKey key, auto& value) {
            const auto& member = members[static_cast<std::size_t>(key)];
            if (!member) return false;
            ctx_.push_field(kObjectKeys[static_cast<std::size_t>(key)]);
            read_value(*member, value, ctx_);
            ctx_.pop_field();
            return true;
        };
        // These starting values reach the object only when the key is present; without it the
        // setter is not called and the object keeps what it was created with.
        std::string tag = o.tag();
        int layer = 0;
        bool active = true, persistent = false;
        Vec3 position{}, euler{}, scale{1, 1, 1};
        Quat rotation{};
        if (read(ObjectKey::tag, tag)) o.set_tag(tag);
        if (read(ObjectKey::layer, layer)) o.set_layer(layer);
        if (read(ObjectKey::active, active)) o.set_active(active);
        // Only a root can be persistent: on a child, "persistent": true is read without an error
        // but sets false.
        if (read(ObjectKey::persistent, persistent)) o.set_persistent(persistent && !o.parent());
        if (read(ObjectKey::position, position)) o.transform().set_local_position(position);
        if (read(ObjectKey::rotation, rotation)) o.transform().set_local_rotation(rotation);
        // Applied after "rotation", so "euler" wins when an entry has both.
        if (read(ObjectKey::euler, euler)) o.transform().set_local_euler_angles(euler);
        if (read(ObjectKey::scale, scale)) o.transform().set_local_scale(scale);
    }

    void build_component(const JsonValue& entry, Object& o) {
        ctx_.set_subject(o);
        // An entry that is not an object has no members, so it ends in the same error as one
        // without a type.
        const auto type_key = json_value::find_member(entry, kComponentTypeKey);
        if (!type_key || !type_key->is_string()) {
            ctx_.error("a component needs a \"type\" text");
            return;
        }
        const std::string_view type_name = type_key->get_string().value_unsafe();
        const TypeInfo* type = registry_.find(type_name);
        if (!type) {
            ctx_.error("unknown component type \"" + std::string(type_name) + "\"");
            return;
        }
        Component& c = o.add_component(*type);
        // From here on errors name the component's type as well as the object.
        ctx_.set_subject(o, type->name);
        if (const auto enabled_key = json_value::find_member(entry, kComponentEnabledKey)) {
            bool enabled = true;
            ctx_.push_field(kComponentEnabledKey);
            read_value(*enabled_key, enabled, ctx_);
            ctx_.pop_field();
            c.set_enabled(enabled);
        }
        // "type" and "enabled" are still in the entry; read_component_json names them to the field
        // reader as keys that are not fields. The pointer is set for every type found here,
        // because TypeRegistry::add fills it in.
        type->read_json(c, entry, ctx_);
    }

    // Finds an object of this scene by absolute path. For "/Canvas/Hint" the root name is "Canvas"
    // and "Hint" is searched below it; "/Canvas" gives the root itself. Other objects of the world
    // are not considered.
    Object* resolve(std::string_view path) {
        if (path.empty() || path.front() != '/') return nullptr;
        // Filled on the first lookup and not extended later, so all roots must exist by then.
        if (roots_by_name_.empty()) {
            for (Object* r : roots_) roots_by_name_.emplace(r->name(), r);
        }
        path.remove_prefix(1);
        auto slash = path.find('/');
        auto [first, last] = roots_by_name_.equal_range(path.substr(0, slash));
        // Roots may share a name, so each is tried until one holds the rest of the path.
        for (auto it = first; it != last; ++it) {
            if (slash == std::string_view::npos) return it->second;
            if (Object* found = it->second->find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // Limits the log for a badly broken file: 23 errors give 20 lines and "... and 3 more errors".
    void report() const {
        constexpr std::size_t kShown = 20;
        const auto& errors = ctx_.errors();
        for (std::size_t i = 0; i < errors.size() && i < kShown; ++i) log::error("{}", errors[i]);
        if (errors.size() > kShown) log::error("... and {} more errors", errors.size() - kShown);
    }

    World& world_;
    const TypeRegistry& registry_;
    JsonReadContext ctx_;
    std::vector<Object*> roots_;
    // The keys are views and do not own the names they point at.
    std::unordered_multimap<std::string_view, Object*> roots_by_name_;  // built when references resolve
};

}  // namespace

std::optional<std::vector<Object*>> SceneLoader::build_text(World& world, std::string_view text,
                                                            std::string_view origin) const {
    // Checked before parsing so that the message can give the offset.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        log::error("{}: not valid text: a NUL byte at offset {}", origin, nul);
        return std::nullopt;
    }
    std::string reason;
    // The values point into document_, which the next parse reuses; the Builder is therefore
    // finished before this function returns, and one loader must not run two builds at once.
    const std::optional<JsonValue> doc = document_.parse(text, &reason);
    if (!doc) {
        log::error("{}: not valid JSON ({})", origin, reason);
        return std::nullopt;
    }
    return Builder(world, registry_, std::string(origin)).build(*doc);
}

std::optional<std::vector<Object*>> SceneLoader::build_file(World& world,
                                                            const std::filesystem::path& file) const {
    const RegularFile read = read_regular_file(file, kMaxFileBytes);
    if (!read.ok()) {
        log::error("{}: scene file cannot be read: {}", file.string(), read.error);
        return std::nullopt;
    }
    // The text is only viewed, and read keeps it alive until the build is done.
    return build_text(world, read.text, file.string());
}

World::SceneBuilder SceneLoader::builder() const {
    // The returned function holds this, so the loader must outlive it.
    return [this](World& world, const SceneEntry& entry) { return build_file(world, entry.file); };
}

}  // namespace platform
