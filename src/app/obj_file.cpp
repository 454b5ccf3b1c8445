/*
 * Converts between OBJ text and an indexed triangle mesh. Reading is one pass over the lines:
 * positions, texture coordinates and normals collect in lists, and a face line turns its corners
 * into mesh vertices through a map shared by the whole file, so equal corners reuse one vertex. A
 * face is checked against the lists as they stand at that line, so the data it names must come
 * before it. The first bad line ends the read with its number in the error text. Writing goes the
 * other way, with one index for a corner's position, texture coordinate and normal.
 */
#include "app/obj_file.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/core/regular_file.hpp"

namespace app {

using platform::Vec2;
using platform::Vec3;
using platform::render::Mesh;

namespace {

constexpr std::size_t kMaxObjBytes = 64 << 20;

// One corner of a face: 0-based indices into the file's lists, -1 where absent.
struct Corner {
    // The -1 defaults matter: to_index leaves the field alone for absent text. All three fields
    // take part in the ordering, or corners with different normals would merge in the vertex map.
    long v = -1, vt = -1, vn = -1;
    bool operator<(const Corner& o) const { return std::tie(v, vt, vn) < std::tie(o.v, o.vt, o.vn); }
};

// "3", "-1" (relative to `count`), "" (absent) to a 0-based index; false when out of range.
bool to_index(const std::string& text, std::size_t count, long& out) {
    if (text.empty()) return true;
    std::size_t used = 0;
    long n = 0;
    try {
        // stol throws on text without digits and on numbers too large for a long; both become a
        // plain false.
        n = std::stol(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    if (used != text.size() || n == 0) return false;
    // With 3 entries, "1" gives 0 and "-1" gives 2, while "-4" gives -1 and is refused by the
    // range test below.
    out = n > 0 ? n - 1 : static_cast<long>(count) + n;
    return out >= 0 && out < static_cast<long>(count);
}

// Splits at the first two slashes: "3//5" gives v "3", an empty vt and vn "5". A third slash stays
// in vn, where to_index refuses it. The position is the one index that must be present.
bool parse_corner(const std::string& token, std::size_t vs, std::size_t vts, std::size_t vns, Corner& c) {
    const auto first = token.find('/');
    const auto second = first == std::string::npos ? std::string::npos : token.find('/', first + 1);
    const std::string v = token.substr(0, first);
    const std::string vt = first == std::string::npos ? "" : token.substr(first + 1, second - first - 1);
    const std::string vn = second == std::string::npos ? "" : token.substr(second + 1);
    return !v.empty() && to_index(v, vs, c.v) && to_index(vt, vts, c.vt) && to_index(vn, vns, c.vn);
}

}  // namespace

std::optional<Mesh> read_obj(const std::filesystem::path& path, std::string& error) {
    platform::RegularFile file = platform::read_regular_file(path, kMaxObjBytes);
    if (!file.ok()) {
        error = fmt::format("cannot read {}: the file {}", path.string(), file.error);
        return std::nullopt;
    }
    std::istringstream in(std::move(file.text));
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::map<Corner, std::uint32_t> vertices;
    Mesh mesh;
    mesh.name = path.stem().string();
    std::string line;
    std::vector<std::uint32_t> face;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        const auto bad = [&](const char* what) {
            error = fmt::format("{}:{}: {}", path.string(), number, what);
            return std::nullopt;
        };
        if (kind == "v" || kind == "vn") {
            Vec3 p;
            if (!(words >> p.x >> p.y >> p.z)) return bad("a vertex needs three numbers");
            (kind == "v" ? positions : normals).push_back(p);
        } else if (kind == "vt") {
            Vec2 t;
            if (!(words >> t.x >> t.y)) return bad("a texture coordinate needs two numbers");
            uvs.push_back(t);
        } else if (kind == "f") {
            face.clear();
            for (std::string token; words >> token;) {
                Corner c;
                if (!parse_corner(token, positions.size(), uvs.size(), normals.size(), c))
                    return bad("a face corner refers to no vertex");
                // The new vertex's index is the mesh size before it is added. If "1/1 2/2 3/3"
                // made vertices 0 to 2, a later "1/4" becomes vertex 3, while "1/1" gives 0 again.
                auto [it, fresh] = vertices.try_emplace(c, static_cast<std::uint32_t>(mesh.positions.size()));
                if (fresh) {
                    mesh.add_vertex(positions[static_cast<std::size_t>(c.v)],
                                    c.vn >= 0 ? normals[static_cast<std::size_t>(c.vn)] : Vec3{},
                                    c.vt >= 0 ? uvs[static_cast<std::size_t>(c.vt)] : Vec2{});
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return bad("a face needs three corners");
            // Corners 0 to 4 give the triangles 0-1-2, 0-2-3 and 0-3-4, which keep the face's
            // winding.
            for (std::size_t j = 1; j + 1 < face.size(); ++j)
                mesh.add_triangle(face[0], face[j], face[j + 1]);
        }
    }
    mesh.mark_changed();
    return mesh;
}

bool write_obj(const std::filesystem::path& path, const Mesh& mesh) {
    std::FILE* f = std::fopen(path.string().c_str(), "w");
    if (!f) return false;
    fmt::print(f, "# {} vertices, {} triangles\n", mesh.vertex_count(), mesh.triangle_count());
    for (const Vec3& p : mesh.positions) fmt::print(f, "v {} {} {}\n", p.x, p.y, p.z);
    for (const Vec2& t : mesh.uvs) fmt::print(f, "vt {} {}\n", t.x, t.y);
    for (const Vec3& n : mesh.normals) fmt::print(f, "vn {} {} {}\n", n.x, n.y, n.z);
    // Faces use one number for all lists, so a list is referred to only when it has exactly one
    // entry per position.
    const bool uv = mesh.uvs.size() == mesh.positions.size();
    const bool normal = mesh.normals.size() == mesh.positions.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::fputc('f', f);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t n = mesh.indices[i + k] + 1;
            if (uv && normal)
                fmt::print(f, " {0}/{0}/{0}", n);
            else if (normal)
                fmt::print(f, " {0}//{0}", n);
            else if (uv)
                fmt::print(f, " {0}/{0}", n);
            else
                fmt::print(f, " {}", n);
        }
        std::fputc('\n', f);
    }
    // The error flag is read before fclose ends the stream. fclose comes first in the return so
    // that the file is closed even after a failed write; it can fail itself while flushing.
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace app
