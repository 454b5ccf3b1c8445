#pragma once
// Generators of the primitive meshes: box, rounded box, plane, cylinder, cone, tube, tapered
// box, sphere, capsule. Each is centred on
// the origin, with unit-length normals pointing out, texture coordinates 0..1, and one submesh.
// Cylinders and capsules stand along +Y; the plane lies in XZ facing +Y. Segment counts below
// the minimum are raised to it. The MeshLibrary calls these once per shape and shares the result.
#include "platform/render/mesh.hpp"

namespace platform::render {

Mesh make_box(const Vec3& size);
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest
// extent), `segments` quads across each rounded edge.
Mesh make_rounded_box(const Vec3& size, float radius, int segments);
// A box whose top face is `top` (x, z) and bottom face `bottom` (x, z), `height` apart; the top
// is moved `top_shift` along z: cabins, windscreens, roofs that lean.
Mesh make_tapered_box(const Vec2& bottom, const Vec2& top, float height, float top_shift);
// `subdivisions` quads along each side.
Mesh make_plane(const Vec2& size, int subdivisions);
Mesh make_cylinder(float radius, float height, int segments);
// A cylinder whose radius goes from `bottom_radius` to `top_radius` (0: a pointed cone).
Mesh make_cone(float bottom_radius, float top_radius, float height, int segments);
// A thick ring along +Y: outer and inner walls and two flat rims (a tyre, a wheel arch).
Mesh make_tube(float outer_radius, float inner_radius, float height, int segments);
// `segments` around the axis, `rings` from pole to pole.
Mesh make_sphere(float radius, int segments, int rings);
// `height` is the whole length, caps included; `rings` per hemisphere.
Mesh make_capsule(float radius, float height, int segments, int rings);

}  // namespace platform::render
