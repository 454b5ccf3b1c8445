#pragma once
// MaterialLibrary: the shared materials, by name. get() makes a material on first mention, so a
// renderer loaded before the MaterialSet that defines its material still holds the one that
// definition fills in; addresses stay valid for the library's life (materials are never
// removed). Redefining a material overwrites it in place, which every renderer sharing it sees.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/name_index.hpp"
#include "platform/render/material.hpp"

namespace platform::render {

class MaterialLibrary {
public:
    // The shared material with this name, made (white, not yet defined) when absent.
    Material& get(std::string_view name);
    Material* find(std::string_view name) const;
    // Copies the description onto the material of its name and marks it defined.
    Material& define(const Material& description);
    bool is_defined(std::string_view name) const;
    // Names mentioned but never defined, sorted (a content check).
    std::vector<std::string> undefined_names() const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::unique_ptr<Material> material;
        bool defined = false;
    };
    Entry& entry(std::string_view name);

    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
};

}  // namespace platform::render
