/*
 * Reads and writes a material's named floats through one linear search, so all three methods agree
 * on which entry a name means: the first match in the list.
 */
#include "platform/render/material.hpp"

#include <algorithm>

namespace platform::render {

namespace {
// Templated on the container so const methods get a read-only iterator and set_float a writable
// one.
template <class Floats>
auto find_float(Floats& floats, std::string_view property) {
    return std::find_if(floats.begin(), floats.end(),
                        [&](const FloatProperty& f) { return f.name == property; });
}
}  // namespace

float Material::get_float(std::string_view property, float fallback) const {
    auto it = find_float(floats_, property);
    return it == floats_.end() ? fallback : it->value;
}

void Material::set_float(std::string_view property, float value) {
    auto it = find_float(floats_, property);
    if (it != floats_.end()) {
        it->value = value;
    } else {
        floats_.push_back({std::string(property), value});
    }
}

bool Material::has_float(std::string_view property) const {
    return find_float(floats_, property) != floats_.end();
}

}  // namespace platform::render
