/*
 * Keeps one heap-allocated material per name. Both get and define go through entry, which creates
 * the record on first mention, while find and is_defined only look and add nothing.
 */
#include "platform/render/material_library.hpp"

#include <algorithm>

namespace platform::render {

MaterialLibrary::Entry& MaterialLibrary::entry(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // Callers hold on to this address, and a material on the heap stays put however the map
        // grows.
        auto material = std::make_unique<Material>();
        material->name = name;
        it = entries_.emplace(std::string(name), Entry{std::move(material)}).first;
    }
    return it->second;
}

Material& MaterialLibrary::get(std::string_view name) {
    return *entry(name).material;
}

Material* MaterialLibrary::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.material.get();
}

Material& MaterialLibrary::define(const Material& description) {
    Entry& e = entry(description.name);
    *e.material = description;
    e.defined = true;
    return *e.material;
}

bool MaterialLibrary::is_defined(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.defined;
}

std::vector<std::string> MaterialLibrary::undefined_names() const {
    std::vector<std::string> names;
    for (const auto& [name, e] : entries_) {
        if (!e.defined) names.push_back(name);
    }
    // A hash map's order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform::render
