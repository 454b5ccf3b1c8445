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
    const Cell c = cell_of(p);
    std::uint32_t best = kNone;
    for (std::int32_t dz = -1; dz <= 1; ++dz) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const auto it = heads_.find(key(c.x + dx, c.y + dy, c.z + dz));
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
