/*
 * Builds both placement matrices from a transform's world position, rotation and lossy scale.
 */
#include "world/transform_matrices.hpp"

namespace world {

using platform::Mat4;
using platform::Vec3;

namespace {
// A zero scale has no inverse; 0 flattens that axis instead of spreading infinities through the
// matrix.
float inverse(float s) {
    return s != 0 ? 1 / s : 0;
}
}  // namespace

Mat4 local_to_world(const platform::Transform& t) {
    return Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
}

Mat4 world_to_local(const platform::Transform& t) {
    const Vec3 s = t.lossy_scale();
    return Mat4::scale({inverse(s.x), inverse(s.y), inverse(s.z)}) *
           Mat4::rotation(t.rotation().conjugate()) * Mat4::translation(-t.position());
}

}  // namespace world
