#pragma once
// Generators of the primitive meshes: box, plane, cylinder, sphere, capsule. Each is centred on
// the origin, with unit-length normals pointing out, texture coordinates 0..1, and one submesh.
// Cylinders and capsules stand along +Y; the plane lies in XZ facing +Y. Segment counts below
// the minimum are raised to it. The MeshLibrary calls these once per shape and shares the result.
#include "platform/render/mesh.hpp"

namespace platform::render {

Mesh make_box(const Vec3& size);
// `subdivisions` quads along each side.
Mesh make_plane(const Vec2& size, int subdivisions);
Mesh make_cylinder(float radius, float height, int segments);
// `segments` around the axis, `rings` from pole to pole.
Mesh make_sphere(float radius, int segments, int rings);
// `height` is the whole length, caps included; `rings` per hemisphere.
Mesh make_capsule(float radius, float height, int segments, int rings);

}  // namespace platform::render
