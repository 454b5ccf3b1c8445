#pragma once
// CausticDecal: the settings of a caustic-light decal, on the object whose local unit cube is
// the decal box. When the level it belongs to first shows (its start), it builds its mesh with
// CausticDecalBuilder from the meshes whose bounds meet the box, on the layers of
// affectedLayers (its own excluded), and draws it with its own MeshRenderer.
#include <cstdint>

#include "platform/core/component.hpp"

namespace world {

class CausticDecal final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("maxAngle", maxAngle);
        v.field("pushDistance", pushDistance);
        v.field("affectedLayers", affectedLayers);
    }
    void start() override;
    // Builds the decal over what the box covers now; returns whether a mesh came out.
    bool Build();

    float maxAngle = 90;          // degrees from the decal's -z beyond which faces are left out
    float pushDistance = 0.009f;  // lift off the surfaces, along the normals
    std::uint32_t affectedLayers = 0xFFFFFFFFu;  // bit n: layer n is covered
};

}  // namespace world
