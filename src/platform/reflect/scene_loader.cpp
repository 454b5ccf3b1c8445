#include "platform/reflect/scene_loader.hpp"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/core/log.hpp"

namespace platform {

using nlohmann::json;

namespace {

constexpr std::string_view kObjectKeys[] = {"name",       "tag",        "layer",    "active",
                                            "persistent", "position",   "rotation", "euler",
                                            "scale",      "components", "children"};

class Builder {
public:
    Builder(World& world, const TypeRegistry& registry, std::string origin)
        : world_(world), registry_(registry), ctx_(JsonReadContext::Mode::strict, std::move(origin)) {
        ctx_.resolve_object = [this](std::string_view path) { return resolve(path); };
    }

    std::optional<std::vector<Object*>> build(const json& doc) {
        if (!doc.is_object()) {
            ctx_.error("a scene file is a JSON object");
        } else if (const auto format = doc.find("format"); format == doc.end() || !format->is_number() ||
                                                           format->get<double>() != SceneLoader::kFormat) {
            ctx_.error("scene format " + doc.value("format", json(0)).dump() +
                       " is not the supported format " + std::to_string(SceneLoader::kFormat));
        } else if (auto objects = doc.find("objects"); objects == doc.end() || !objects->is_array()) {
            ctx_.error("\"objects\" must be an array");
        } else {
            for (const auto& entry : *objects) build_object(entry, nullptr);
            ctx_.resolve_deferred();
        }
        if (!ctx_.failed()) return std::move(roots_);
        report();
        world_.discard_staged(roots_);
        return std::nullopt;
    }

private:
    void build_object(const json& entry, Object* parent) {
        std::string where = parent ? parent->path() + "/" : "/";
        ctx_.set_subject("object " + where + "?");
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            ctx_.error("an object needs a \"name\" text");
            return;
        }
        Object& o = world_.create_staged(entry["name"].get<std::string>(), parent);
        if (!parent) roots_.push_back(&o);
        ctx_.set_subject("object " + o.path());
        read_object_fields(entry, o);

        if (auto comps = entry.find("components"); comps != entry.end()) {
            if (!comps->is_array()) {
                ctx_.error("\"components\" must be an array");
            } else {
                for (const auto& c : *comps) build_component(c, o);
            }
        }
        if (auto children = entry.find("children"); children != entry.end()) {
            if (!children->is_array()) {
                ctx_.set_subject("object " + o.path());
                ctx_.error("\"children\" must be an array");
            } else {
                for (const auto& c : *children) build_object(c, &o);
            }
        }
    }

    void read_object_fields(const json& entry, Object& o) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
                ctx_.error("unknown object key \"" + it.key() + "\"");
        }
        auto read = [&](const char* key, auto& value) {
            if (auto it = entry.find(key); it != entry.end()) {
                ctx_.push_field(key);
                read_value(*it, value, ctx_);
                ctx_.pop_field();
                return true;
            }
            return false;
        };
        std::string tag = o.tag();
        int layer = 0;
        bool active = true, persistent = false;
        Vec3 position{}, euler{}, scale{1, 1, 1};
        Quat rotation{};
        if (read("tag", tag)) o.set_tag(tag);
        if (read("layer", layer)) o.set_layer(layer);
        if (read("active", active)) o.set_active(active);
        if (read("persistent", persistent)) o.set_persistent(persistent && !o.parent());
        if (read("position", position)) o.transform().set_local_position(position);
        if (read("rotation", rotation)) o.transform().set_local_rotation(rotation);
        if (read("euler", euler)) o.transform().set_local_euler_angles(euler);
        if (read("scale", scale)) o.transform().set_local_scale(scale);
    }

    void build_component(const json& entry, Object& o) {
        ctx_.set_subject("object " + o.path());
        if (!entry.is_object() || !entry.contains(kComponentTypeKey) ||
            !entry[kComponentTypeKey].is_string()) {
            ctx_.error("a component needs a \"type\" text");
            return;
        }
        const auto type_name = entry[kComponentTypeKey].get<std::string>();
        const TypeInfo* type = registry_.find(type_name);
        if (!type) {
            ctx_.error("unknown component type \"" + type_name + "\"");
            return;
        }
        Component& c = o.add_component(*type);
        ctx_.set_subject("object " + o.path() + ", component " + type_name);
        if (auto it = entry.find(kComponentEnabledKey); it != entry.end()) {
            bool enabled = true;
            ctx_.push_field(kComponentEnabledKey);
            read_value(*it, enabled, ctx_);
            ctx_.pop_field();
            c.set_enabled(enabled);
        }
        type->read_json(c, entry, ctx_);
    }

    Object* resolve(std::string_view path) {
        if (path.empty() || path.front() != '/') return nullptr;
        if (roots_by_name_.empty()) {
            for (Object* r : roots_) roots_by_name_.emplace(r->name(), r);
        }
        path.remove_prefix(1);
        auto slash = path.find('/');
        auto [first, last] = roots_by_name_.equal_range(path.substr(0, slash));
        for (auto it = first; it != last; ++it) {
            if (slash == std::string_view::npos) return it->second;
            if (Object* found = it->second->find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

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
    std::unordered_multimap<std::string_view, Object*> roots_by_name_;  // built when references resolve
};

}  // namespace

std::optional<std::vector<Object*>> SceneLoader::build_text(World& world, std::string_view text,
                                                            std::string_view origin) const {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        log::error("{}: not valid JSON", origin);
        return std::nullopt;
    }
    return Builder(world, registry_, std::string(origin)).build(doc);
}

std::optional<std::vector<Object*>> SceneLoader::build_file(World& world,
                                                            const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error("{}: scene file cannot be read", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return build_text(world, text.str(), file.string());
}

World::SceneBuilder SceneLoader::builder() const {
    return [this](World& world, const SceneEntry& entry) { return build_file(world, entry.file); };
}

}  // namespace platform
