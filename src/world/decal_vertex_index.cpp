#include "world/decal_vertex_index.hpp"

#include <cmath>
#include <limits>

namespace world {

namespace {
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
}

DecalVertexIndex::Cell DecalVertexIndex::cell_of(const platform::Vec3& p) const {
    return {static_cast<std::int32_t>(std::floor(p.x / cell_)),
            static_cast<std::int32_t>(std::floor(p.y / cell_)),
            static_cast<std::int32_t>(std::floor(p.z / cell_))};
}

std::uint64_t DecalVertexIndex::key(std::int32_t x, std::int32_t y, std::int32_t z) {
    // 21 bits per axis: decal-local vertices sit within a few units of the box.
    constexpr std::uint64_t kMask = (1u << 21) - 1;
    return (static_cast<std::uint64_t>(x) & kMask) | ((static_cast<std::uint64_t>(y) & kMask) << 21) |
           ((static_cast<std::uint64_t>(z) & kMask) << 42);
}

void DecalVertexIndex::add(std::uint32_t index, const platform::Vec3& p) {
    const Cell c = cell_of(p);
    auto [it, fresh] = heads_.try_emplace(key(c.x, c.y, c.z), index);
    if (next_.size() <= index) next_.resize(index + 1, kNone);
    next_[index] = fresh ? kNone : it->second;
    it->second = index;
}

int DecalVertexIndex::find(std::span<const platform::Vec3> points, const platform::Vec3& p) const {
    // Every vertex closer than the radius lies in a cell met by the cube of the radius around
    // p (a little wider, against the rounding of p +- radius): usually 2 cells per axis.
    const float reach = radius_ * 1.01f;
    const Cell lo = cell_of({p.x - reach, p.y - reach, p.z - reach});
    const Cell hi = cell_of({p.x + reach, p.y + reach, p.z + reach});
    std::uint32_t best = kNone;
    for (std::int32_t z = lo.z; z <= hi.z; ++z) {
        for (std::int32_t y = lo.y; y <= hi.y; ++y) {
            for (std::int32_t x = lo.x; x <= hi.x; ++x) {
                const auto it = heads_.find(key(x, y, z));
                if (it == heads_.end()) continue;
                for (std::uint32_t i = it->second; i != kNone; i = next_[i]) {
                    if (i < best && platform::distance(points[i], p) < radius_) best = i;
                }
            }
        }
    }
    return best == kNone ? -1 : static_cast<int>(best);
}

void DecalVertexIndex::clear() {
    heads_.clear();
    next_.clear();
}

}  // namespace world
