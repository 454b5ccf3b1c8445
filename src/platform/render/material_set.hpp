#pragma once
// MaterialSet: materials a scene defines. When created it defines each of its materials in the
// world's MaterialLibrary (overwriting one of the same name in place). Renderers name materials
// by name and may load before or after the set: they share the library's one material either way.
//   { "type": "MaterialSet", "materials": [ { "name": "Road", "color": "#404040" },
//                                           { "name": "Sky", "floats": [ { "name": "_Rotation", "value": 0 }
//                                           ] } ] }
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace platform::render {

class MaterialSet : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("materials", materials);
    }

    void on_create() override;

    std::vector<Material> materials;
};

}  // namespace platform::render
