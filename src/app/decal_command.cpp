/*
 * Cuts the decal mesh for one OBJ file and writes it as another. The request's optional centre,
 * size and rotation, or the mesh's own bounds, become one matrix from mesh space into a unit-sized
 * decal box; the builder works in that space, and each failing step returns through
 * decal_failed(), which prints the reason and gives the exit code.
 */
#include "app/decal_command.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "app/obj_file.hpp"
#include "world/caustic_decal_builder.hpp"

namespace app {

using platform::Mat4;
using platform::Vec3;

namespace {

constexpr float kBoundsGrowth = 1.01f;  // the default box is the bounds grown by 1 %
constexpr float kThinnest = 0.001f;     // and at least this thick, so a flat mesh has a box

int decal_failed(const std::string& message) {
    fmt::print(stderr, "busgame decal: {}\n", message);
    return EXIT_FAILURE;
}

Vec3 vec(const std::array<float, 3>& a) {
    return {a[0], a[1], a[2]};
}

}  // namespace

int run_decal_command(const DecalRequest& request) {
    std::string error;
    auto mesh = read_obj(request.in, error);
    if (!mesh) return decal_failed(error);
    if (mesh->triangle_count() == 0) return decal_failed(fmt::format("{} has no faces", request.in.string()));
    const auto& bounds = mesh->bounds();
    const Vec3 centre = request.center ? vec(*request.center) : bounds.center();
    Vec3 size = request.size ? vec(*request.size) : bounds.size() * kBoundsGrowth;
    // Keeps the divisions below finite, for a requested size as well: a flat 4 x 0 x 2 mesh gives
    // 4.04 x 0 x 2.02, the middle value becomes 0.001 and its scale 1000.
    size = {std::max(size.x, kThinnest), std::max(size.y, kThinnest), std::max(size.z, kThinnest)};
    const Vec3 euler = request.rotation ? vec(*request.rotation) : Vec3{};
    // Mesh space to decal space: the inverse of the box's placement.
    const Mat4 to_decal = Mat4::scale({1 / size.x, 1 / size.y, 1 / size.z}) *
                          Mat4::rotation(platform::Quat::euler_degrees(euler).conjugate()) *
                          Mat4::translation(-centre);
    using world::CausticDecalBuilder;
    // The three builder calls hand their result on inside CausticDecalBuilder, not through
    // arguments, so they must stay in this order.
    CausticDecalBuilder::BuildDecalForMesh(*mesh, to_decal, request.max_angle);
    CausticDecalBuilder::Push(request.push);
    const auto decal = CausticDecalBuilder::CreateMesh();
    if (!decal) return decal_failed("no face of the mesh lies in the decal box facing the decal");
    if (!write_obj(request.out, *decal))
        return decal_failed(fmt::format("cannot write {}", request.out.string()));
    fmt::print("decal of {} triangles ({} vertices) written to {}\n", decal->triangle_count(),
               decal->vertex_count(), request.out.string());
    return EXIT_SUCCESS;
}

}  // namespace app
