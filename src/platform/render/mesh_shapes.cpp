/*
 * Builds primitive meshes from their dimensions and returns each one by value. A generator appends
 * vertices with their normals and texture coordinates, then indexes them into triangles, and calls
 * finish last. Round shapes lay out rows of segments + 1 vertices and pass the rows' first indices
 * to stitch; flat faces call add_facing directly. Both routes end in add_facing, which reads the
 * stored normals to choose the winding, so a triangle can be added only after its three vertices.
 * Surfaces that meet at a hard edge get separate vertices there, because a vertex holds a single
 * normal.
 */
#include "platform/render/mesh_shapes.hpp"

#include <algorithm>
#include <numbers>
#include <vector>

namespace platform::render {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Adds a triangle wound so that its front faces the way its vertex normals point.
void add_facing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Only the sign of the dot product matters, so neither vector is normalised. This lets callers
    // list the corners in either order.
    const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    const Vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    // A triangle without area has a zero cross product, so it takes this branch and keeps the
    // order given.
    if (dot(face, normal) >= 0) {
        mesh.add_triangle(a, b, c);
    } else {
        mesh.add_triangle(a, c, b);
    }
}

// Joins two rows of `segments + 1` vertices with quads; a row that is a pole (all its
// vertices at one point) gets one triangle per segment instead of two.
void stitch(Mesh& mesh, std::uint32_t upper, std::uint32_t lower, int segments, bool upper_is_pole,
            bool lower_is_pole) {
    // upper and lower are the indices of each row's first vertex. With upper 0, lower 4 and 3
    // segments, the first quad is a = 0, b = 1, c = 5, d = 4, giving (0, 5, 4) and (0, 1, 5)
    // before the winding is settled. The last quad needs no wrap to the row's start, since the
    // closing vertex repeats the first position.
    for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<std::uint32_t>(s);
        const std::uint32_t a = upper + i, b = upper + i + 1, c = lower + i + 1, d = lower + i;
        // At a lower pole c and d are one point, so this triangle would have no area; at an upper
        // pole the same holds for a and b in the next one.
        if (!lower_is_pole) add_facing(mesh, a, c, d);
        if (!upper_is_pole) add_facing(mesh, a, b, c);
    }
}

// A ring of `segments + 1` vertices (the seam is doubled for its texture coordinates) at height y.
void add_ring(Mesh& mesh, float ring_radius, float y, int segments, const Vec3& centre, float v) {
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 p{ring_radius * std::cos(u * kTau), y, ring_radius * std::sin(u * kTau)};
        // The normal runs from centre, not from the vertical axis: a sphere passes the origin, a
        // capsule the middle of the hemisphere that the ring belongs to.
        mesh.add_vertex(p, (p - centre).normalized(), {u, v});
    }
}

// Must come after the last vertex and triangle. A later call replaces the name, which
// make_cylinder relies on.
void finish(Mesh& mesh, const char* name) {
    mesh.name = name;
    mesh.mark_changed();
}

}  // namespace

// Uses four vertices of its own per face, 24 in total, so normals stay flat and each face spans
// the full texture. For size {2, 1, 4}, half is {1, 0.5, 2}: the +X face has its centre at (1, 0,
// 0) and runs from corner (1, -0.5, -2) to (1, 0.5, 2).
Mesh make_box(const Vec3& size) {
    struct Face {
        Vec3 normal, u, v;
    };
    // u runs to the right of someone looking at the face from outside (in the left-handed
    // frame, cross(v, -normal)), so a picture on any face reads the right way round.
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    const Vec3 half = size * 0.5f;
    auto along = [&](const Vec3& axis) { return axis.scaled(half); };
    Mesh mesh;
    for (const Face& f : kFaces) {
        const Vec3 c = along(f.normal), u = along(f.u), v = along(f.v);
        const std::uint32_t first = mesh.add_vertex(c - u - v, f.normal, {0, 0});
        mesh.add_vertex(c + u - v, f.normal, {1, 0});
        mesh.add_vertex(c + u + v, f.normal, {1, 1});
        mesh.add_vertex(c - u + v, f.normal, {0, 1});
        add_facing(mesh, first, first + 1, first + 2);
        add_facing(mesh, first, first + 2, first + 3);
    }
    finish(mesh, "box");
    return mesh;
}

// Lays a grid over each face of the sharp box, then pulls each grid point in to distance r from an
// inner box that is r smaller on every side. Flat areas stay where they are, while edges and
// corners become round.
Mesh make_rounded_box(const Vec3& size, float radius, int segments) {
    const Vec3 half = size * 0.5f;
    // The lower limit keeps a gap between the surface and the inner box. With r = 0 a point and
    // its core would coincide and the normal would have no direction.
    const float r = std::clamp(radius, 1e-3f, std::min({half.x, half.y, half.z}));
    const int s = std::max(1, segments);
    const Vec3 inner = half - Vec3{r, r, r};
    // Grid coordinates along one axis: the rounded band at each end (spaced by angle, so the
    // curve is even) and nothing between them, where the face is flat.
    auto samples = [&](float h, float* out) {
        // Fills both ends at once, mirrored about zero. For h = 1, r = 0.2 and s = 2 the result is
        // -1, -0.941, -0.8, 0.8, 0.941, 1. If r equals h, the two middle values meet at zero and
        // the flat strip has no width.
        for (int k = 0; k <= s; ++k) {
            const float a = std::numbers::pi_v<float> * 0.5f * static_cast<float>(k) / static_cast<float>(s);
            out[k] = -(h - r) - r * std::cos(a);
            out[2 * s + 1 - k] = -out[k];
        }
    };
    struct Face {
        int axis, u, v;
        float sign;
    };
    // axis is the one the face looks along, with sign giving the side; u and v are the axes its
    // grid runs over. Their handedness is free because add_facing fixes the winding.
    static constexpr Face kFaces[] = {{0, 2, 1, 1},  {0, 2, 1, -1}, {1, 0, 2, 1},
                                      {1, 0, 2, -1}, {2, 0, 1, 1},  {2, 0, 1, -1}};
    const int n = 2 * s + 2;
    std::vector<float> us(static_cast<std::size_t>(n)), vs(static_cast<std::size_t>(n));
    Mesh mesh;
    for (const Face& f : kFaces) {
        auto get = [](const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
        samples(get(half, f.u), us.data());
        samples(get(half, f.v), vs.data());
        // The six faces share one mesh, so a face's indices must be offset by the vertices already
        // present.
        const auto first = static_cast<std::uint32_t>(mesh.vertex_count());
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                float p[3];
                p[f.axis] = f.sign * get(half, f.axis);
                p[f.u] = us[static_cast<std::size_t>(i)];
                p[f.v] = vs[static_cast<std::size_t>(j)];
                const Vec3 point{p[0], p[1], p[2]};
                // Clamping finds the nearest point of the inner box. With half extents of 1 and r
                // = 0.2, corner (1, 1, 1) has core (0.8, 0.8, 0.8) and ends up at about 0.915 on
                // each axis. Along a shared edge, neighbouring faces compute the same position and
                // normal up to rounding, so shading shows no crease.
                const Vec3 core{std::clamp(point.x, -inner.x, inner.x),
                                std::clamp(point.y, -inner.y, inner.y),
                                std::clamp(point.z, -inner.z, inner.z)};
                const Vec3 normal = (point - core).normalized();
                mesh.add_vertex(core + normal * r, normal,
                                {static_cast<float>(i) / static_cast<float>(n - 1),
                                 static_cast<float>(j) / static_cast<float>(n - 1)});
            }
        }
        const auto row = static_cast<std::uint32_t>(n);
        for (std::uint32_t j = 0; j + 1 < row; ++j) {
            for (std::uint32_t i = 0; i + 1 < row; ++i) {
                const std::uint32_t a = first + j * row + i;
                add_facing(mesh, a, a + 1, a + row + 1);
                add_facing(mesh, a, a + row + 1, a + row);
            }
        }
    }
    finish(mesh, "rounded_box");
    return mesh;
}

// Has n + 1 vertices along each side, so neighbouring quads share theirs. Size {10, 4} with 2
// subdivisions gives x values -5, 0 and 5, 9 vertices and 8 triangles.
Mesh make_plane(const Vec2& size, int subdivisions) {
    const int n = std::max(1, subdivisions);
    Mesh mesh;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            mesh.add_vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * row + i;
            add_facing(mesh, a, a + 1, a + row + 1);
            add_facing(mesh, a, a + row + 1, a + row);
        }
    }
    finish(mesh, "plane");
    return mesh;
}

// With equal radii the cone's side normals have no vertical part, which makes a straight wall.
Mesh make_cylinder(float radius, float height, int segments) {
    Mesh mesh = make_cone(radius, radius, height, segments);
    finish(mesh, "cylinder");
    return mesh;
}

Mesh make_cone(float bottom_radius, float top_radius, float height, int segments) {
    const int n = std::max(3, segments);
    const float h = height * 0.5f;
    Mesh mesh;
    // Side: two rings whose normals lean with the slope; a pointed top is a pole.
    for (int k = 0; k < 2; ++k) {
        const float y = k == 0 ? h : -h;
        const float radius = k == 0 ? top_radius : bottom_radius;
        for (int s = 0; s <= n; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(n);
            const Vec3 dir{std::cos(u * kTau), 0, std::sin(u * kTau)};
            // Perpendicular to the slope in the plane of dir and Y. For bottom radius 3, top
            // radius 0 and height 4 it is 0.8 outward and 0.6 up. At a pointed tip the vertices
            // share a position but keep their own normals, so shading still varies around it.
            const Vec3 normal = (dir * height + Vec3{0, bottom_radius - top_radius, 0}).normalized();
            mesh.add_vertex(dir * radius + Vec3{0, y, 0}, normal, {u, k == 0 ? 1.0f : 0.0f});
        }
    }
    // The top ring starts at index 0 and the bottom ring at n + 1, following the loop above. The
    // caps are appended later and leave these indices alone.
    stitch(mesh, 0, static_cast<std::uint32_t>(n + 1), n, top_radius <= 0, bottom_radius <= 0);
    // Caps: a centre and a ring each, facing up and down.
    for (int k = 0; k < 2; ++k) {
        const float y = k == 0 ? h : -h;
        const float radius = k == 0 ? top_radius : bottom_radius;
        // A pointed end has no cap, matching the pole flag passed to stitch.
        if (radius <= 0) continue;
        const Vec3 normal{0, k == 0 ? 1.0f : -1.0f, 0};
        const std::uint32_t centre = mesh.add_vertex({0, y, 0}, normal, {0.5f, 0.5f});
        for (int s = 0; s <= n; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(n) * kTau;
            const float c = std::cos(a), sn = std::sin(a);
            // The rim is repeated here because the side's vertices carry sloped normals. The
            // texture coordinates trace the circle that fits inside the unit square.
            mesh.add_vertex({c * radius, y, sn * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(n); ++s) {
            // The ring starts at centre + 1. Its last vertex, centre + 1 + n, closes the fan.
            add_facing(mesh, centre, centre + 1 + s, centre + 2 + s);
        }
    }
    finish(mesh, "cone");
    return mesh;
}

// Made of four surfaces, each from two rings of its own, so the edges between walls and rims stay
// sharp. The inner wall uses the same stitch order as the outer one; its inward normals make
// add_facing turn the triangles round.
Mesh make_tube(float outer_radius, float inner_radius, float height, int segments) {
    const int n = std::max(3, segments);
    const float h = height * 0.5f;
    Mesh mesh;
    // Each ring of vertices: radius, height, which way its normals point (out, in, up, down).
    auto ring = [&](float radius, float y, int facing, float v) {
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertex_count());
        for (int s = 0; s <= n; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(n);
            const Vec3 dir{std::cos(u * kTau), 0, std::sin(u * kTau)};
            const Vec3 normal = facing == 0   ? dir
                                : facing == 1 ? dir * -1.0f
                                              : Vec3{0, facing == 2 ? 1.0f : -1.0f, 0};
            mesh.add_vertex(dir * radius + Vec3{0, y, 0}, normal, {u, v});
        }
        return first;
    };
    const std::uint32_t outer_top = ring(outer_radius, h, 0, 1), outer_bottom = ring(outer_radius, -h, 0, 0);
    stitch(mesh, outer_top, outer_bottom, n, false, false);
    const std::uint32_t inner_top = ring(inner_radius, h, 1, 1), inner_bottom = ring(inner_radius, -h, 1, 0);
    stitch(mesh, inner_top, inner_bottom, n, false, false);
    for (int k = 0; k < 2; ++k) {
        const float y = k == 0 ? h : -h;
        // On the rims the texture's v runs across the width, 1 at the outer edge and 0 at the
        // inner.
        const std::uint32_t out = ring(outer_radius, y, k == 0 ? 2 : 3, 1),
                            in = ring(inner_radius, y, k == 0 ? 2 : 3, 0);
        stitch(mesh, out, in, n, false, false);
    }
    finish(mesh, "tube");
    return mesh;
}

Mesh make_tapered_box(const Vec2& bottom, const Vec2& top, float height, float top_shift) {
    const float h = height * 0.5f;
    // Corners: bottom then top, each (-x,-z), (+x,-z), (+x,+z), (-x,+z).
    Vec3 c[8];
    for (int k = 0; k < 2; ++k) {
        const Vec2 face = k == 0 ? bottom : top;
        const Vec2 half{face.x * 0.5f, face.y * 0.5f};
        const float y = k == 0 ? -h : h, dz = k == 0 ? 0.0f : top_shift;
        c[4 * k + 0] = {-half.x, y, -half.y + dz};
        c[4 * k + 1] = {half.x, y, -half.y + dz};
        c[4 * k + 2] = {half.x, y, half.y + dz};
        c[4 * k + 3] = {-half.x, y, half.y + dz};
    }
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                         {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    Mesh mesh;
    for (const auto& f : kFaces) {
        Vec3 normal = cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]);
        // The first three corners give no normal when two of them coincide, as on a side whose top
        // edge has shrunk to a point. The other half of the quad is used then.
        if (normal.length() < 1e-9f) normal = cross(c[f[2]] - c[f[0]], c[f[3]] - c[f[0]]);
        normal = normal.normalized();
        // Point the face away from the middle whichever way its corners were listed.
        const Vec3 mid = (c[f[0]] + c[f[2]]) * 0.5f;
        // The middle is taken at half height, where the shift has moved the box by half. Measuring
        // from the origin would fail on a strong lean: with depth 1, height 1 and top_shift 4, the
        // -Z side's mid has z = 1.5, beyond the origin but still on the -Z side of the middle at z
        // = 2.
        if (dot(normal, mid - Vec3{0, 0, top_shift * 0.5f}) < 0) normal = normal * -1.0f;
        const std::uint32_t first = mesh.add_vertex(c[f[0]], normal, {0, 0});
        mesh.add_vertex(c[f[1]], normal, {1, 0});
        mesh.add_vertex(c[f[2]], normal, {1, 1});
        mesh.add_vertex(c[f[3]], normal, {0, 1});
        add_facing(mesh, first, first + 1, first + 2);
        add_facing(mesh, first, first + 2, first + 3);
    }
    finish(mesh, "tapered_box");
    return mesh;
}

// Rows run from the top pole (phi = 0) to the bottom pole (phi = pi). With 12 segments and 8 rings
// there are 9 rows of 13 vertices and 168 triangles, the two pole bands having 12 each instead of
// 24.
Mesh make_sphere(float radius, int segments, int rings) {
    const int n = std::max(3, segments), m = std::max(2, rings);
    Mesh mesh;
    for (int r = 0; r <= m; ++r) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(m);
        add_ring(mesh, radius * std::sin(phi), radius * std::cos(phi), n, {},
                 1.0f - static_cast<float>(r) / static_cast<float>(m));
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int r = 0; r < m; ++r) {
        // Poles are recognised by row number, since sin(pi) in float is only close to zero.
        stitch(mesh, static_cast<std::uint32_t>(r) * row, static_cast<std::uint32_t>(r + 1) * row, n, r == 0,
               r == m - 1);
    }
    finish(mesh, "sphere");
    return mesh;
}

Mesh make_capsule(float radius, float height, int segments, int rings) {
    const int n = std::max(3, segments), h = std::max(1, rings);
    // A height below twice the radius leaves no body, and the result is a full sphere. Radius 0.5
    // with height 0.6 therefore gives a total of 1, not 0.6.
    const float half_body = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half_body + radius);
    Mesh mesh;
    // Rows 0..h: the upper hemisphere, pole to equator; rows h+1..2h+1: the lower one.
    for (int half = 0; half < 2; ++half) {
        const Vec3 centre{0, half == 0 ? half_body : -half_body, 0};
        for (int k = 0; k <= h; ++k) {
            // The second half continues the angle from 90 to 180 degrees, so the equator appears
            // twice, once around each centre.
            const float phi =
                std::numbers::pi_v<float> * 0.5f * (static_cast<float>(half * h + k) / static_cast<float>(h));
            const float y = centre.y + radius * std::cos(phi);
            // v follows real height, so the texture is not squeezed at the body. With radius 0.5
            // and height 2 it is 1 at the top, 0.75 and 0.25 at the equators, and 0 at the bottom.
            add_ring(mesh, radius * std::sin(phi), y, n, centre, (y + total * 0.5f) / total);
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    const int rows = 2 * h + 2;
    for (int r = 0; r + 1 < rows; ++r) {
        // Band h joins the two equator rows and forms the straight wall; without a body they
        // coincide and its triangles would have no area.
        if (r == h && half_body <= 0) continue;  // no body between the hemispheres
        stitch(mesh, static_cast<std::uint32_t>(r) * row, static_cast<std::uint32_t>(r + 1) * row, n, r == 0,
               r == rows - 2);
    }
    finish(mesh, "capsule");
    return mesh;
}

}  // namespace platform::render
