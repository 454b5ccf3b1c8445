/*
 * Keeps the globals in a vector in which an entry's position is its id, found by a linear search
 * over the names. Entries are added but not removed or reordered, so an id stays good, while a
 * pointer from a find function lasts only until id() adds another name.
 */
#include "platform/render/shader_globals.hpp"

namespace platform::render {

ShaderGlobals::Id ShaderGlobals::id(std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return {static_cast<std::uint32_t>(i)};
    }
    Entry& added = entries_.emplace_back();
    added.name = name;
    return {static_cast<std::uint32_t>(entries_.size() - 1)};
}

void ShaderGlobals::set_matrix(Id id, const Mat4& m) {
    entries_[id.index].matrix = m;
    entries_[id.index].has_matrix = true;
}

void ShaderGlobals::set_vector(Id id, const Vec4& v) {
    entries_[id.index].vector = v;
    entries_[id.index].has_vector = true;
}

const ShaderGlobals::Entry* ShaderGlobals::find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const Mat4* ShaderGlobals::find_matrix(std::string_view name) const {
    const Entry* e = find(name);
    // An entry that holds only a vector gives nullptr as well.
    return e && e->has_matrix ? &e->matrix : nullptr;
}

const Vec4* ShaderGlobals::find_vector(std::string_view name) const {
    const Entry* e = find(name);
    return e && e->has_vector ? &e->vector : nullptr;
}

}  // namespace platform::render
