#pragma once
// TypeRegistry: the component types that scene files may name. Each subsystem registers its
// types with one line each, e.g. registry.add<GameManager>("GameManager").
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/name_index.hpp"
#include "platform/reflect/json_reader.hpp"
#include "platform/reflect/type_info.hpp"

namespace platform {

// Keys of a component entry in a scene file that are not fields of the component.
inline constexpr std::string_view kComponentTypeKey = "type";
inline constexpr std::string_view kComponentEnabledKey = "enabled";

template <class T>
void read_component_json(Component& target, const JsonValue& fields, JsonReadContext& ctx) {
    read_fields(fields, static_cast<T&>(target), ctx, {kComponentTypeKey, kComponentEnabledKey});
}

class TypeRegistry {
public:
    template <class T>
    void add(std::string name) {
        TypeInfo& info = type_info_of<T>();
        info.name = name;
        info.read_json = &read_component_json<T>;
        types_[std::move(name)] = &info;
    }

    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    std::size_t size() const { return types_.size(); }
    // Every registered name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(types_.size());
        for (const auto& [name, info] : types_) out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::unordered_map<std::string, const TypeInfo*, StringHash, std::equal_to<>> types_;
};

}  // namespace platform
