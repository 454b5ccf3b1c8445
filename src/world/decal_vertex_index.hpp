#pragma once
// DecalVertexIndex: finds the first buffered decal vertex near a point without scanning them
// all. Vertices are filed in a hash of grid cells twice the search radius wide, so every vertex
// closer than the radius lies in one of the (usually eight) cells that the radius around the
// point meets; among those the lowest index closer than the radius is the answer, exactly as a
// scan from index 0 finds it.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"

namespace world {

class DecalVertexIndex {
public:
    explicit DecalVertexIndex(float radius) : radius_(radius), cell_(2 * radius) {}

    // Files vertex `index` at `p` (indices are added in increasing order).
    void add(std::uint32_t index, const platform::Vec3& p);
    // The lowest filed index of `points` closer than the radius to `p`, or -1.
    int find(std::span<const platform::Vec3> points, const platform::Vec3& p) const;
    void clear();
    std::size_t size() const { return next_.size(); }

private:
    struct Cell {
        std::int32_t x, y, z;
    };
    Cell cell_of(const platform::Vec3& p) const;
    static std::uint64_t key(std::int32_t x, std::int32_t y, std::int32_t z);

    float radius_;
    float cell_;
    std::unordered_map<std::uint64_t, std::uint32_t> heads_;  // cell -> last vertex filed there
    std::vector<std::uint32_t> next_;                         // vertex -> the one filed before it
};

}  // namespace world
