#pragma once
// StaticBatch: draws the still scenery under its object in one draw call per material. At start
// it joins the submeshes of every visible MeshRenderer among its active descendants into one
// mesh in its own space, one submesh per shared material (in first-seen order), draws that with
// a MeshRenderer of its own and disables the originals. Objects, colliders and lights stay as
// they are; only what is drawn moves into the batch.
//   { "type": "StaticBatch" }
// Put it on a group that holds only things that neither move nor change their look once shown:
// a renderer with its own material instances (a script restyles it) is left to draw itself.
#include <memory>

#include "platform/core/component.hpp"

namespace platform::render {

class MeshRenderer;

class StaticBatch : public Component {
public:
    template <class V>
    void describe(V&) {}

    void start() override;

    // Renderers joined into the batch, and the batch's renderer (nullptr before start, or when
    // there was nothing to join).
    std::size_t joined() const { return joined_; }
    const MeshRenderer* renderer() const { return renderer_; }

private:
    std::size_t joined_ = 0;
    MeshRenderer* renderer_ = nullptr;
};

}  // namespace platform::render
