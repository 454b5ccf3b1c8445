#include "platform/render/mesh_shapes.hpp"

#include <algorithm>
#include <numbers>

namespace platform::render {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Adds a triangle wound so that its front faces the way its vertex normals point.
void add_facing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    const Vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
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
    for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<std::uint32_t>(s);
        const std::uint32_t a = upper + i, b = upper + i + 1, c = lower + i + 1, d = lower + i;
        if (!lower_is_pole) add_facing(mesh, a, c, d);
        if (!upper_is_pole) add_facing(mesh, a, b, c);
    }
}

// A ring of `segments + 1` vertices (the seam is doubled for its texture coordinates) at height y.
void add_ring(Mesh& mesh, float ring_radius, float y, int segments, const Vec3& centre, float v) {
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 p{ring_radius * std::cos(u * kTau), y, ring_radius * std::sin(u * kTau)};
        mesh.add_vertex(p, (p - centre).normalized(), {u, v});
    }
}

void finish(Mesh& mesh, const char* name) {
    mesh.name = name;
    mesh.mark_changed();
}

}  // namespace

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

Mesh make_cylinder(float radius, float height, int segments) {
    const int n = std::max(3, segments);
    const float h = height * 0.5f;
    Mesh mesh;
    // Side: two rings with horizontal normals.
    for (int k = 0; k < 2; ++k) {
        const float y = k == 0 ? h : -h;
        for (int s = 0; s <= n; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(n);
            const Vec3 dir{std::cos(u * kTau), 0, std::sin(u * kTau)};
            mesh.add_vertex(dir * radius + Vec3{0, y, 0}, dir, {u, k == 0 ? 1.0f : 0.0f});
        }
    }
    stitch(mesh, 0, static_cast<std::uint32_t>(n + 1), n, false, false);
    // Caps: a centre and a ring each, facing up and down.
    for (int k = 0; k < 2; ++k) {
        const float y = k == 0 ? h : -h;
        const Vec3 normal{0, k == 0 ? 1.0f : -1.0f, 0};
        const std::uint32_t centre = mesh.add_vertex({0, y, 0}, normal, {0.5f, 0.5f});
        for (int s = 0; s <= n; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(n) * kTau;
            const float c = std::cos(a), sn = std::sin(a);
            mesh.add_vertex({c * radius, y, sn * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(n); ++s) {
            add_facing(mesh, centre, centre + 1 + s, centre + 2 + s);
        }
    }
    finish(mesh, "cylinder");
    return mesh;
}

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
        stitch(mesh, static_cast<std::uint32_t>(r) * row, static_cast<std::uint32_t>(r + 1) * row, n, r == 0,
               r == m - 1);
    }
    finish(mesh, "sphere");
    return mesh;
}

Mesh make_capsule(float radius, float height, int segments, int rings) {
    const int n = std::max(3, segments), h = std::max(1, rings);
    const float half_body = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half_body + radius);
    Mesh mesh;
    // Rows 0..h: the upper hemisphere, pole to equator; rows h+1..2h+1: the lower one.
    for (int half = 0; half < 2; ++half) {
        const Vec3 centre{0, half == 0 ? half_body : -half_body, 0};
        for (int k = 0; k <= h; ++k) {
            const float phi =
                std::numbers::pi_v<float> * 0.5f * (static_cast<float>(half * h + k) / static_cast<float>(h));
            const float y = centre.y + radius * std::cos(phi);
            add_ring(mesh, radius * std::sin(phi), y, n, centre, (y + total * 0.5f) / total);
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    const int rows = 2 * h + 2;
    for (int r = 0; r + 1 < rows; ++r) {
        if (r == h && half_body <= 0) continue;  // no body between the hemispheres
        stitch(mesh, static_cast<std::uint32_t>(r) * row, static_cast<std::uint32_t>(r + 1) * row, n, r == 0,
               r == rows - 2);
    }
    finish(mesh, "capsule");
    return mesh;
}

}  // namespace platform::render
